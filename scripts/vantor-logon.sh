#!/bin/sh
# Logs on to a Vantor starting on this X display, typing as an operator does:
#   vantor-logon.sh <user> <password> [<log folder>]
# then waits (at most 10 s) until the daily log in the folder (default: the
# current one) records the logon.
user=$1 password=$2 logs=${3:-.}
win=$(xdotool search --sync --name "User Login" | head -n 1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "$user"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return
n=0
until grep -qs "Event 1001 login" "$logs"/*.txt || [ $n -ge 50 ]; do sleep 0.2; n=$((n+1)); done
