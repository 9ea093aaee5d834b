#!/usr/bin/env bash
# ./run.sh               the demonstration, with a simulated ship
# ./run.sh DIR           a real cruise in DIR, which is made if need be
# ./run.sh --config DIR  the configuration program for that cruise
# Switches after DIR, such as /800x600, go to the program.
set -euo pipefail

root=$(cd "$(dirname "$0")" && pwd)
bin=$root/build/release/bin
source "$root/scripts/packages.sh"

build() {
    install_packages "${build_packages[@]}"
    (cd "$root" && cmake --preset release --log-level=WARNING >/dev/null && cmake --build --preset release)
}

# Twenty seconds on a screen that nobody sees, then what was logged and a picture.
demonstrate_unseen() {
    echo "There is no display, so the demonstration runs under Xvfb for 20 seconds."
    install_packages "${headless_packages[@]}"
    local logged=0 number
    [[ ! -f navlog.txt ]] || logged=$(wc -l <navlog.txt)
    exec {display}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -fbdir sim 2>/dev/null)
    started+=($!)
    read -r number <&"$display"
    DISPLAY=:$number "$bin/vantry" &
    local vantry=$!
    sleep 20
    xwdtopnm -quiet sim/Xvfb_screen0 | pnmtopng >screen.png
    kill "$vantry"
    wait "$vantry"
    echo "Written to $PWD/navlog.txt:"
    tail -n +"$((logged + 1))" navlog.txt
    echo "The screen: $PWD/screen.png"
}

demonstrate() {
    "$bin/vantry-init" --demo "$root/build/demo"
    cd "$root/build/demo"
    exec {simulator}< <(exec "$bin/vantry-sim" .)
    started=($!)
    trap 'kill "${started[@]}" 2>/dev/null' EXIT
    read -r <&"$simulator"
    if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then "$bin/vantry"; else demonstrate_unseen; fi
}

program=vantry
if [[ ${1:-} == --config ]]; then
    program=vantrycfg
    shift
fi
if [[ ${1:-} == -* || ($# == 0 && $program == vantrycfg) ]]; then
    sed -n '2,5s/^# //p' "$0" >&2
    exit 2
fi

build
if (($# == 0)); then
    demonstrate
else
    "$bin/vantry-init" "$1"
    cd "$1"
    exec "$bin/$program" "${@:2}"
fi
