#!/bin/sh
# Runs the designer under an X display as a user would:
#   panelwright_session.sh <command> <png>
# starts the command, waits for the main window and the end of the splash,
# grabs the screen into <png>, then ends the designer with Ctrl+Q.
# Prints "exit=<code>" last.
# A window manager maximises the window as a desktop would.
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
"$1" &
pid=$!
win=$(timeout 120 xdotool search --sync --name "Orvane Panelwright" | head -n 1)
# The splash holds the window for 4 s before it first paints.
sleep 6
import -window root "$2"
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --clearmodifiers ctrl+q
n=0
while kill -0 $pid 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n+1)); done
if kill -0 $pid 2>/dev/null; then
  echo "still running after Ctrl+Q"
  kill -TERM $pid
fi
wait $pid
code=$?
[ -n "${wm:-}" ] && kill $wm 2>/dev/null
echo "exit=$code"
