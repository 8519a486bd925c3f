#!/usr/bin/env bash
# Builds the rich-text reader's fuzzer with clang and runs it for a bounded time, starting from
# the reader's test files. A crash, a sanitizer report, a hang or runaway memory fails the run.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLET_WITH_UI=OFF -DQUILLET_WITH_TESTS=OFF -DQUILLET_WITH_BENCH=OFF -DQUILLET_WITH_FUZZ=ON \
  >/dev/null
cmake --build build-fuzz --target rtf_reader_fuzz
corpus=build-fuzz/rtf-corpus
mkdir -p "$corpus"
# New inputs go to the first folder; the fixtures only seed it.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-fuzz/tests/fuzz/rtf_reader_fuzz "$corpus" tests/help/rtf/fixtures \
  -dict=tests/fuzz/rtf.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix=build-fuzz/ -print_final_stats=1
