#!/usr/bin/env bash
# The tests that need no display, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_WITH_UI=OFF \
  -DQUILLET_WITH_BENCH=OFF -DQUILLET_SANITIZE=address,undefined >/dev/null
cmake --build build-asan --target quillet_core_tests
cd build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)" --timeout 300
