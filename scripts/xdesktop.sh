#!/usr/bin/env bash
# Runs a command on a real X11 desktop without a screen: a fresh Xvfb display with the openbox
# window manager, for what the offscreen platform cannot show (window manager frames, its close).
#
#   scripts/xdesktop.sh COMMAND [ARG...]
#
# The command runs with DISPLAY set; the display and the window manager end with it, and its
# exit status is the script's. Exits 77 (skipped) when Xvfb or openbox is not installed.
set -euo pipefail
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "xdesktop: $tool is not installed" >&2; exit 77; }
done
[ $# -gt 0 ] || { sed -n '2,8p' "$0"; exit 2; }

state=$(mktemp -d)
xvfb=
wm=
finish() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$state"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number and a line end once it takes
# connections: no race with other displays.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$state/display" 2>"$state/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null && break; sleep 0.05; done
grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null ||
  { echo "xdesktop: Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$state/display")"
for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done

# The window manager is ready once it has announced itself on the root window. On a loaded
# machine its first start can miss the display; it gets three tries of 15 seconds.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3; do
  openbox >"$state/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 300); do
    wm_ready && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  wm_ready && break
  kill "$wm" 2>/dev/null || true
  wm=
  sleep 0.5
done
wm_ready || { echo "xdesktop: openbox did not start" >&2; cat "$state/openbox.log" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
