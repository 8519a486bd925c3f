# Helpers of the desktop tests, sourced after $editor holds the editor's process id.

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
