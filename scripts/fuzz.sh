#!/usr/bin/env bash
# Builds the fuzzers of the rich-text reader, of the compression codecs, of the help window's
# document builder (when Qt is there) and of the save state readers with clang and runs them for
# a bounded time in all, the rich-text ones starting from the reader's test files and the codecs'
# from their example streams. A crash, a sanitizer report, a hang or runaway memory fails the run.
# Usage: scripts/fuzz.sh [seconds]   (default 60; shared between the fuzzers)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLET_WITH_UI=OFF -DQUILLET_WITH_TESTS=OFF -DQUILLET_WITH_BENCH=OFF -DQUILLET_WITH_FUZZ=ON \
  >/dev/null
targets=(rtf_reader_fuzz codec_fuzz save_state_fuzz)
# The document builder's fuzzer exists only when the configuration found Qt.
if ninja -C build-fuzz -t targets all | grep -q '^rtf_document_fuzz:'; then
  targets+=(rtf_document_fuzz)
fi
cmake --build build-fuzz --target "${targets[@]}"
share=$((seconds / ${#targets[@]}))
for target in "${targets[@]}"; do
  corpus="build-fuzz/${target%_fuzz}-corpus"
  mkdir -p "$corpus"
  # New inputs go to the first folder; the fixtures only seed it.
  case "$target" in
    save_state_fuzz) seeds=(-dict=tests/fuzz/savestate.dict) ;;
    codec_fuzz) seeds=(tests/fuzz/codec-seeds) ;;
    *) seeds=(tests/help/rtf/fixtures -dict=tests/fuzz/rtf.dict) ;;
  esac
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/tests/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time="$share" \
    -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="build-fuzz/$target-" -print_final_stats=1
done
