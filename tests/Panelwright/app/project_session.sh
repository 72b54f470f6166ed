#!/bin/sh
# Runs the designer under an X display and opens the newest recent project:
#   project_session.sh <command> <png> [<x> <y>]
# starts the command, waits for the main window and the end of the splash,
# opens the first recent project from the File menu and grabs the screen
# into <png>-project.png; with <x> <y>, double-clicks there (a project tree
# entry) and grabs <png>-page.png. Then ends the designer with Ctrl+Q,
# answering No to the question whether to save the project.
# Prints "exit=<code>" last.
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
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key 1
sleep 1
import -window root "$2-project.png"
if [ -n "$3" ]; then
  xdotool mousemove "$3" "$4"
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xdotool click --repeat 2 --delay 50 1
  sleep 1.5
  import -window root "$2-page.png"
fi
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --clearmodifiers ctrl+q
# An opened project counts as modified: the save question gets "No".
sleep 1
if kill -0 $pid 2>/dev/null; then
  xdotool key --clearmodifiers alt+n
fi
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
