# Helpers of the desktop tests, sourced first by each: they skip (77) where the desktop tools
# are missing, work in a folder of their own and end the editor ($editor) on the way out.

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

# The visible window of the editor whose title matches, or nothing.
window() {
  xdotool search --all --onlyvisible --pid "$editor" --name "$1" 2>/dev/null | head -n1
}
# "left top width height" of a window's outer rectangle (client plus the window manager's
# frame extents), or nothing while the window manager has not framed it yet.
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

# Waits up to $1 seconds for the condition in the remaining arguments.
within() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Sets main, viewer and tileEditor to the three windows once all are shown and framed.
framed() {
  main=$(window '^Quillet$') && viewer=$(window '^Tile Viewer$') && tileEditor=$(window '^Map Value')
  [ -n "$main" ] && [ -n "$viewer" ] && [ -n "$tileEditor" ] || return 1
  [ -n "$(outer "$main")" ] && [ -n "$(outer "$viewer")" ] && [ -n "$(outer "$tileEditor")" ]
}

describe() {
  echo "main $(outer "$main"), viewer $(outer "$viewer"), editor $(outer "$tileEditor")"
}
