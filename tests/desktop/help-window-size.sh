#!/usr/bin/env bash
# On a real X11 desktop (run inside scripts/xdesktop.sh): Help > "Contents" shows the help window
# at the outer size 386 x 440, the window manager's frame included, in the middle of the screen,
# also once the window manager has put its frame around it.
#
#   tests/desktop/help-window-size.sh PROGRAM
#
# Exits 77 (skipped) when xdotool, xwininfo or xprop is not installed.
set -euo pipefail
program=$(realpath "${1:?program}")
here=$(dirname "$(realpath "$0")")
. "$here/windows.sh"

cd "$work"
printf '{\\rtf1 Help text\\par}' >Quillet.rtf
QT_QPA_PLATFORM=xcb "$program" --no-settings >"$work/editor.log" 2>&1 &
editor=$!

shown() { main=$(window '^Quillet$') && [ -n "$main" ] && [ -n "$(outer "$main")" ]; }
within 10 shown || fail "the main window was not shown: $(cat "$work/editor.log")"
# Help > Contents, the second item of the Help menu.
xdotool windowactivate --sync "$main"
xdotool key alt+h
sleep 0.5
xdotool key Down Return
helpShown() { help=$(window '^Help\.\.\.$') && [ -n "$help" ] && [ -n "$(outer "$help")" ]; }
within 5 helpShown || fail "Help > Contents showed no help window"

read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')"
placed() {
  read -r x y w h <<<"$(outer "$help")"
  [ "$w" -eq 386 ] && [ "$h" -eq 440 ] && [ "$x" -eq $(((sw - 386) / 2)) ] &&
    [ "$y" -eq $(((sh - 440) / 2)) ]
}
within 8 placed || fail "help window outer rectangle $(outer "$help"), not 386 x 440 in the middle"
sleep 2.5
placed || fail "help window changed after its frame came: $(outer "$help")"
echo "ok"
