#!/usr/bin/env bash
# On a real X11 desktop (run inside scripts/xdesktop.sh): Ctrl+wheel over the map zooms it while
# a Tile Viewer the user has moved stays where the user put it, and the Tile Editor, never moved,
# follows to its place below the viewer; Alt+1 then puts both back beside the main window.
#
#   tests/desktop/zoom-keeps-moved-windows.sh PROGRAM
#
# Exits 77 (skipped) when xdotool, xwininfo or xprop is not installed.
set -euo pipefail
program=$(realpath "${1:?program}")
here=$(dirname "$(realpath "$0")")
. "$here/windows.sh"

cd "$work"
QT_QPA_PLATFORM=xcb "$program" --no-settings >"$work/editor.log" 2>&1 &
editor=$!

within 10 framed || fail "the three windows were not shown and framed: $(cat "$work/editor.log")"
# After the start-up checks, which stop once the user moves a companion anyway.
sleep 2.5

# The user drags the Tile Viewer away.
xdotool windowmove --sync "$viewer" 900 600 || true
moved() { [ "$(outer "$viewer" | cut -d' ' -f1-2)" != "$(outer "$main" | awk '{print $1 + $3 + 1, $2}')" ]; }
within 5 moved || fail "the viewer did not move: $(describe)"
read -r movedX movedY _ _ <<<"$(outer "$viewer")"

# Ctrl+wheel away from the user over the map: 2:1.
read -r mx my mw mh <<<"$(outer "$main")"
xdotool mousemove $((mx + 60)) $((my + 100))
sleep 0.3
xdotool keydown ctrl click 4 keyup ctrl
grown() { read -r _ _ w _ <<<"$(outer "$main")"; [ "$w" -gt $((mw + 200)) ]; }
within 5 grown || fail "the map window did not grow: $(describe)"
sleep 0.5
read -r vx vy _ vh <<<"$(outer "$viewer")"
[ "$vx $vy" = "$movedX $movedY" ] || fail "the moved viewer moved: $(describe)"
below() {
  read -r ex ey _ _ <<<"$(outer "$tileEditor")"
  [ "$ex" -eq "$vx" ] && [ "$ey" -eq $((vy + vh + 1)) ]
}
within 5 below || fail "the editor did not follow below the viewer: $(describe)"

# Alt+1 puts both back, as the scale items do.
xdotool windowactivate --sync "$main"
xdotool key alt+1
back() {
  read -r mx my mw mh <<<"$(outer "$main")"
  read -r vx vy _ _ <<<"$(outer "$viewer")"
  read -r ex ey _ _ <<<"$(outer "$tileEditor")"
  [ "$vx" -eq $((mx + mw + 1)) ] && [ "$vy" -eq "$my" ] &&
    [ "$ex" -eq "$mx" ] && [ "$ey" -eq $((my + mh + 1)) ]
}
within 5 back || fail "Alt+1 did not put the companions back: $(describe)"
echo "ok"
