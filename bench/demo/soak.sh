#!/bin/sh
# Plays the demo under a virtual X display for a while (default 10 minutes),
# logged on and walking its pages once a minute, and reports the runtime's
# memory at minute 1 and at the end, and every error line of its log.
#   soak.sh [minutes]
# Passes when the resident memory at the end is within 10 % of minute 1 and
# the log has no error line. Needs a built runtime (scripts/build.sh).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
minutes=${1:-10}
runtime=$(find "$build" -type f -name Vantor -perm -u+x 2>/dev/null | head -n 1)
[ -n "$runtime" ] || { echo "soak: no Vantor under $build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$root/demo/demo.dcp" "$root/demo/main.dat" "$root/demo/pagefiles" "$work/"
export GV_SOAK_LOGON="$root/scripts/vantor-logon.sh" GV_SOAK_RUNTIME="$runtime" GV_SOAK_WORK="$work" GV_SOAK_MINUTES="$minutes"
export XDG_CONFIG_HOME="$work/config"
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  cd "$GV_SOAK_WORK"
  "$GV_SOAK_RUNTIME" "$GV_SOAK_WORK" &
  pid=$!
  "$GV_SOAK_LOGON" operator operator
  rss() { awk "/^VmRSS/ { print \$2 }" /proc/$pid/status; }
  minute=0
  while [ $minute -lt "$GV_SOAK_MINUTES" ]; do
    # Each minute: visit every page by its button, then stay on the overview.
    for x in 246 400 554 708 92; do
      xdotool mousemove $x 562 click 1
      sleep 2
    done
    sleep 50
    minute=$((minute + 1))
    echo "minute $minute rss_kb $(rss)"
  done
  kill -TERM $pid
  wait $pid
  echo "exit $?"
' | tee "$work/soak.out"
first=$(awk '/^minute 1 / { print $4 }' "$work/soak.out")
last=$(awk '/^minute / { v = $4 } END { print v }' "$work/soak.out")
errors=$(grep -ciE "error|critical|fatal" "$work"/*.txt || true)
echo "rss minute 1: $first kB, minute $minutes: $last kB, error lines in the log: $errors"
grep -iE "error|critical|fatal" "$work"/*.txt | head -n 20 || true
awk -v a="$first" -v b="$last" -v e="$errors" 'BEGIN { d = (b - a) / a; printf "growth %.1f %%\n", 100 * d; exit !(d <= 0.10 && d >= -0.10 && e == 0) }'
