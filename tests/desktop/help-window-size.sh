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
for tool in xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run inside scripts/xdesktop.sh" >&2; exit 2; }

work=$(mktemp -d)
editor=
finish() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cd "$work"
printf '{\\rtf1 Help text\\par}' >Quillet.rtf
QT_QPA_PLATFORM=xcb "$program" --no-settings >"$work/editor.log" 2>&1 &
editor=$!

window() {
  xdotool search --all --onlyvisible --pid "$editor" --name "$1" 2>/dev/null | head -n1
}
# "left top width height" of a window's outer rectangle, or nothing before it is framed.
outer() {
  local info extents
  info=$(xwininfo -id "$1" 2>/dev/null) || return 0
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  [ -n "$extents" ] || return 0
  awk -v e="$extents" '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { split(e, f, " "); print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }' <<<"$info"
}
within() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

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
