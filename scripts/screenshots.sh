#!/bin/sh
# Plays the demo under a virtual X display, logs on as the demo operator,
# visits every page by its navigation button and saves one picture per page:
#   screenshots.sh [<output folder>]     (default: docs/ of the checkout)
# Needs a built runtime (scripts/build.sh), xvfb-run, xdotool and import.
# GV_SHOTS_SETTLE (default 4) and GV_SHOTS_TREND (default 12) are the seconds
# the values move before the first picture and the trend fills before its.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
build=${GV_BUILD_DIR:-$root/build}
runtime=$(find "$build" -type f -name Vantor -perm -u+x 2>/dev/null | head -n 1)
[ -n "$runtime" ] || { echo "screenshots: no Vantor under $build" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$root/demo/demo.dcp" "$root/demo/main.dat" "$root/demo/pagefiles" "$work/"
export GV_SHOTS_LOGON="$root/scripts/vantor-logon.sh" GV_SHOTS_RUNTIME="$runtime" GV_SHOTS_OUT="$out" GV_SHOTS_WORK="$work"
export GV_SHOTS_SETTLE="${GV_SHOTS_SETTLE:-4}" GV_SHOTS_TREND="${GV_SHOTS_TREND:-12}"
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  cd "$GV_SHOTS_WORK"
  "$GV_SHOTS_RUNTIME" "$GV_SHOTS_WORK" &
  pid=$!
  "$GV_SHOTS_LOGON" operator operator
  # Let values move and the trend fill for a while.
  sleep "$GV_SHOTS_SETTLE"
  x=92
  for page in overview trends alarms input charts; do
    xdotool mousemove $x 562 click 1
    sleep 1.5
    [ $page = trends ] && sleep "$GV_SHOTS_TREND"
    import -window root -crop 800x600+0+0 "$GV_SHOTS_OUT/demo-$page.png"
    echo "$GV_SHOTS_OUT/demo-$page.png"
    x=$((x + 154))
  done
  kill -TERM $pid
  wait $pid
'
