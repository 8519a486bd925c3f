#!/usr/bin/env bash
# Builds the editor and starts it from the repository root (where Quillet.rtf lies).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WITH_BENCH=OFF >/dev/null
cmake --build build --target quillet
exec build/quillet "$@"
