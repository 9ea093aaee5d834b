#!/usr/bin/env bash
# Run in src/ with the layers as arguments, lowest first. Fails when a file includes a higher
# layer, when modules include each other in a circle, or when anything above the platform includes
# more than the C++ standard library.
set -euo pipefail

includes=$(grep -rE '^#include' --include='*.h' --include='*.cpp' . | sed 's|^\./||; s|:#include||')

awk -v layers="$*" '
    function rank(path,    i) {
        for (i = 1; i <= count; ++i) if (index(path, layer[i] "/") == 1) return i
        return count + 1
    }
    function refuse(reason) { print "src/" $1 " includes " $2 ": " reason; failed = 1 }
    BEGIN { count = split(layers, layer) }
    $2 ~ /^"/ && rank(substr($2, 2)) > rank($1) { refuse("that is a higher layer") }
    $2 ~ /^<.*\.h>$/ && $1 !~ /^platform\/host\// { refuse("only the host may call the system") }
    END { exit failed }
' <<<"$includes"

grep '"' <<<"$includes" | sed -E 's/"//g; s/\.(h|cpp)\b//g' | tsort >/dev/null
