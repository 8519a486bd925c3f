#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the editor's three windows on the sample scene
# (SNES 4-bitplane tiles, the demo map and palette), photographed on a real X11 desktop (Xvfb
# with openbox) as a user sees them, window frames included. Run it again after a change that
# shows in the windows.
#
#   scripts/screenshot.sh [OUTPUT.png]
#
# Builds the editor as scripts/run.sh does; installs ImageMagick (for its `import`) and the
# desktop tools when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-docs/screenshot.png}")

scripts/install-deps.sh test
if ! command -v import >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    imagemagick
fi
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WITH_TESTS=OFF \
  -DQUILLET_WITH_BENCH=OFF >/dev/null
cmake --build build-run --target quillet >/dev/null

photograph() {
  local work editor
  work=$(mktemp -d)
  cd "$work"
  QT_QPA_PLATFORM=xcb "$root/build-run/quillet" --no-settings --format snes4 \
    "$root/samples/demo-snes4.dat" "$root/samples/demo.map" "$root/samples/demo.pal" \
    >"$work/editor.log" 2>&1 &
  editor=$!
  # The three windows, framed by the window manager, then a moment for the start-up checks.
  for _ in $(seq 100); do
    [ "$(xdotool search --all --onlyvisible --pid "$editor" --name . 2>/dev/null | wc -l)" -ge 3 ] &&
      break
    sleep 0.1
  done
  sleep 3
  # The smallest rectangle that holds every window of the editor, with a margin.
  local left=100000 top=100000 right=0 bottom=0 id x y w h
  for id in $(xdotool search --all --onlyvisible --pid "$editor" --name .); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    ((x - 40 < left)) && left=$((x - 40))
    ((y - 40 < top)) && top=$((y - 40))
    ((x + w + 8 > right)) && right=$((x + w + 8))
    ((y + h + 8 > bottom)) && bottom=$((y + h + 8))
  done
  mkdir -p "$(dirname "$out")"
  ((left < 0)) && left=0
  ((top < 0)) && top=0
  import -window root -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$out"
  kill "$editor" 2>/dev/null || true
  rm -rf "$work"
}
export -f photograph
export root out
scripts/xdesktop.sh bash -c photograph
echo "wrote $out"
