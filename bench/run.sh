#!/usr/bin/env bash
# Builds the release programs and prints every figure of docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${build_packages[@]}" "${headless_packages[@]}" "${test_packages[@]}"

cmake --preset bench --log-level=WARNING >/dev/null
cmake --build --preset bench
build/bench/bin/vantry-bench
for trial in redraw replay idle demonstration flood wire latency cruise; do
    build/bench/bin/vantry-trial "$trial"
done
