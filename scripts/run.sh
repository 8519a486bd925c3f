#!/usr/bin/env bash
# Builds the editor alone (no tests, no benchmarks), optimised, into build-run/ and starts it
# from the repository root. Its own folder keeps it apart from the tests' build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WITH_TESTS=OFF \
  -DQUILLET_WITH_BENCH=OFF >/dev/null
cmake --build build-run --target quillet
exec build-run/quillet "$@"
