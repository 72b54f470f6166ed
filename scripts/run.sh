#!/usr/bin/env bash
# Installs what the programs need and is missing (not the test peers), builds
# the programs and starts the runtime on the project folder given as the first
# argument, or on the demo project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGV_TESTS=OFF
if [ $# -eq 0 ]; then
  set -- "$root/demo"
fi
# The runtime keeps its history beside the project and its daily log in the
# working folder. A project inside the checkout (the demo) plays from a copy
# in the user's data folder, refreshed at each start with its history kept,
# so a run leaves the checkout as it was.
data=${XDG_DATA_HOME:-$HOME/.local/share}/Orvane/Vantor
mkdir -p "$data"
project=$(cd "$1" && pwd)
case "$project/" in
  "$root"/*)
    copy="$data/projects/${project#"$root"/}"
    mkdir -p "$copy"
    cp -R "$project/." "$copy/"
    set -- "$copy" "${@:2}"
    ;;
esac
cd "$data"
runtime=$(find "$build" -type f -name Vantor -perm -u+x 2>/dev/null | head -n 1)
if [ -n "$runtime" ]; then
  exec "$runtime" "$@"
fi
echo "Built libraries:"
find "$build" -name 'lib*.a' -printf '  %P\n' | sort
echo "Built programs:"
find "$build" -type f -perm -u+x ! -name '*.so' ! -path '*/CMakeFiles/*' -printf '  %P\n' | sort
