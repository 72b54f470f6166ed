#!/bin/sh
# Logs on to a Vantor starting on this X display, typing as an operator does:
#   vantor-logon.sh <user> <password> [<log folder>]
# then waits until today's daily log in the folder (default: the current one)
# records a logon it did not hold before the typing. A runtime that has not
# recorded it within two minutes is stuck: one line says so and what the log
# held, and the script fails.
user=$1 password=$2 logs=${3:-.}
log="$logs/$(date +%F).txt"
logons() { grep -cs "Event 1001 login" "$log" || true; }
win=$(xdotool search --sync --name "User Login" | head -n 1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
before=$(logons)
xdotool type --delay 20 "$user"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return
deadline=$(($(date +%s) + 120))
until [ "$(logons)" -gt "${before:-0}" ]; do
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "vantor-logon: no new \"Event 1001 login\" in $log within 120 s (before the typing it held $before); the log held: $(tail -n 5 "$log" 2>/dev/null | tr '\n' '|')"
    exit 1
  fi
  sleep 0.2
done
