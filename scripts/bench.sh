#!/usr/bin/env bash
# Builds optimised and runs the benchmarks; each prints its table of targets at the end. The
# process benchmark runs the program itself, with no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WITH_TESTS=OFF \
  -DQUILLET_WITH_BENCH=ON >/dev/null
cmake --build build-bench --target quillet_bench quillet_ui_bench quillet_app_bench
build-bench/bench/quillet_bench "$@"
QT_QPA_PLATFORM=offscreen build-bench/bench/quillet_ui_bench "$@"
build-bench/bench/quillet_app_bench "$@"
