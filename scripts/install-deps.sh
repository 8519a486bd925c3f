#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [run|test]
#   run:  what building the editor alone needs
#   test: that, and the test and benchmark libraries, clang for fuzzing, clang-format, and the
#         headless X11 desktop of the desktop tests (Xvfb, openbox, xdotool, xwininfo, xprop)
set -euo pipefail

packages=(cmake g++ make ninja-build pkg-config qt6-base-dev libgl-dev fonts-dejavu-core
  zlib1g-dev)
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev clang-format
    xvfb openbox xdotool x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
