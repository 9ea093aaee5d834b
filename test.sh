#!/usr/bin/env bash
# Checks format and lint, builds under the sanitizers with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages "${build_packages[@]}" "${headless_packages[@]}" "${test_packages[@]}"

find src tools tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror

cmake --preset checked --log-level=WARNING
cmake --build --preset checked

echo "Running clang-tidy"
find src tools -name '*.cpp' -print0 |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy --quiet -p build/checked --extra-arg=-fno-caret-diagnostics

ctest --preset checked --parallel "$(nproc)"
