#!/bin/sh
# Runs one Vantor session under an X display, as an operator would:
#   vantor_session.sh <vantor> <project> logon <user> <password>   log on, then end with SIGTERM
#   vantor_session.sh <vantor> <project> cancel                    SIGTERM while the logon dialog is up
#   vantor_session.sh <vantor> <project> shot <user> <password> <png> <seconds>...
#                                     log on, then grab the screen into <png>-<seconds>.png at each time
# With VANTOR_SESSION_CLIENT set, that program is run with the arguments in
# VANTOR_SESSION_CLIENT_ARGS after the logon, its output prefixed "client: ".
# With VANTOR_SESSION_CLICK set to "<x> <y>", the operator clicks there after
# the logon (a page button, say) and the shots are timed from a second later.
# With VANTOR_SESSION_UNTIL naming a file, the runtime stays up after the
# logon until that file exists (at most two minutes).
# Prints "exit=<code>" last.
vantor=$1 project=$2 mode=$3
"$vantor" "$project" &
pid=$!
if [ "$mode" = cancel ]; then
  xdotool search --sync --name "User Login" > /dev/null
  sleep 0.3
fi
if [ "$mode" = logon ] || [ "$mode" = shot ]; then
  # Types the logon and waits for it to land in the log (at most 10 s).
  "$(dirname "$0")/../../../scripts/vantor-logon.sh" "$4" "$5"
  sleep 0.5
  if [ -n "$VANTOR_SESSION_CLIENT" ]; then
    # shellcheck disable=SC2086
    timeout 5 "$VANTOR_SESSION_CLIENT" $VANTOR_SESSION_CLIENT_ARGS | sed 's/^/client: /'
  fi
  if [ -n "$VANTOR_SESSION_UNTIL" ]; then
    n=0
    while [ ! -e "$VANTOR_SESSION_UNTIL" ] && [ $n -lt 600 ]; do
      sleep 0.2
      n=$((n + 1))
    done
  fi
  if [ -n "$VANTOR_SESSION_CLICK" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove $VANTOR_SESSION_CLICK click 1
    sleep 1
  fi
fi
if [ "$mode" = shot ]; then
  png=$6
  shift 6
  start=$(date +%s.%N)
  for at in "$@"; do
    now=$(date +%s.%N)
    left=$(awk "BEGIN { d = $start + $at - $now; print (d > 0 ? d : 0) }")
    sleep "$left"
    import -window root "$png-$at.png"
  done
fi
kill -TERM $pid
wait $pid
echo "exit=$?"
