#!/bin/sh
# Holds an X display for a test that drives it step by step (run under
# xvfb-run):
#   x_display.sh <info> <stop>
# starts a window manager as a desktop would, writes "<DISPLAY> <XAUTHORITY>"
# into <info> and returns once <stop> exists (after 15 minutes at most).
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
echo "$DISPLAY $XAUTHORITY" > "$1.part" && mv "$1.part" "$1"
n=0
while [ ! -e "$2" ] && [ $n -lt 4500 ]; do sleep 0.2; n=$((n+1)); done
[ -n "${wm:-}" ] && kill $wm 2>/dev/null
exit 0
