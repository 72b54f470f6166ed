#!/bin/sh
# Runs Vantor under an X display while a designer transfers projects to and
# from it, answering the panel's questions as its operator does:
#   vantor_transfer.sh <vantor> <project> <control folder>
# Logs on as "operator", prints "ready", then follows the files the test
# puts into the control folder: "answer" (yes or no) answers the next
# question box, "shot" grabs the screen into shot.png, "quit" ends.
# Prints "exit=<code>" last.
vantor=$1 project=$2 ctl=$3
"$vantor" "$project" &
pid=$!
if ! "$(dirname "$0")/../../../scripts/vantor-logon.sh" operator operator; then
  kill -TERM $pid
  wait $pid
  echo "exit=failed"
  exit 1
fi
echo ready
while [ ! -e "$ctl/quit" ] && kill -0 $pid 2>/dev/null; do
  if [ -e "$ctl/answer" ]; then
    win=$(xdotool search --name '^Orvane$' 2>/dev/null | head -n 1)
    if [ -n "$win" ]; then
      answer=$(cat "$ctl/answer")
      rm -f "$ctl/answer"
      xdotool windowfocus --sync "$win" 2>/dev/null || true
      sleep 0.2
      if [ "$answer" = yes ]; then xdotool key alt+y; else xdotool key alt+n; fi
      echo "answered $answer"
    fi
  fi
  if [ -e "$ctl/shot" ]; then
    rm -f "$ctl/shot"
    import -window root "png:$ctl/shot.png.part" && mv "$ctl/shot.png.part" "$ctl/shot.png"
    echo shot
  fi
  sleep 0.1
done
kill -TERM $pid 2>/dev/null
wait $pid
echo "exit=$?"
