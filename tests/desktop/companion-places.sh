#!/usr/bin/env bash
# On a real X11 desktop (run inside scripts/xdesktop.sh): the editor's three windows once the
# window manager has put its frames around them. The Tile Viewer's outer rectangle lies one pixel
# to the right of the main window's, the Tile Editor's one pixel below it; both stay there after
# the start-up checks have ended; the window manager's close (Alt+F4) leaves both companions open;
# on the main window it ends the editor, which asks nothing with nothing modified.
#
#   tests/desktop/companion-places.sh PROGRAM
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

places() {
  read -r mx my mw mh <<<"$(outer "$main")"
  read -r vx vy _ _ <<<"$(outer "$viewer")"
  read -r ex ey _ _ <<<"$(outer "$tileEditor")"
  [ "$vx" -eq $((mx + mw + 1)) ] && [ "$vy" -eq "$my" ] &&
    [ "$ex" -eq "$mx" ] && [ "$ey" -eq $((my + mh + 1)) ]
}
within 5 places || fail "companions not beside the main window: $(describe)"
# The start-up checks run for two seconds at most: the places hold after them.
sleep 2.5
places || fail "companions moved away after the start-up checks: $(describe)"
[ "$(outer "$main" | cut -d' ' -f1-2)" = "10 53" ] || fail "main window not at 10,53: $(describe)"

for w in "$viewer" "$tileEditor"; do
  xdotool windowactivate --sync "$w"
  xdotool key alt+F4
  sleep 0.5
  xwininfo -id "$w" 2>/dev/null | grep -q "Map State: IsViewable" ||
    fail "window $w closed by the window manager's close"
done
kill -0 "$editor" 2>/dev/null || fail "the editor ended on a companion's close"

xdotool windowactivate --sync "$main"
xdotool key alt+F4
ended() { ! kill -0 "$editor" 2>/dev/null; }
within 5 ended || fail "the editor did not end on the main window's close"
status=0
wait "$editor" || status=$?
editor=
[ "$status" -eq 0 ] || fail "the editor ended with status $status"
echo "ok"
