#!/usr/bin/env bash
# Installs what the programs need and is missing (not the test peers), builds
# the programs and starts the runtime on the project folder given as the first
# argument, or on the demo project.
#
# The runtime keeps its history beside the project and its daily log in the
# working folder. A project inside the checkout plays from a copy outside it,
# refreshed from the checkout at each start with its history kept, and the
# runtime starts in that copy, so a run leaves the checkout as it was. The
# demo's copy is "$XDG_DATA_HOME/Orvane/demo" (~/.local/share/Orvane/demo),
# other projects of the checkout go to "$XDG_DATA_HOME/Orvane/projects/".
# GV_RUN_NO_BUILD=1 skips the install and the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
if [ "${GV_RUN_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" -DGV_TESTS=OFF
fi
if [ $# -eq 0 ]; then
  set -- "$root/demo"
fi
data=${XDG_DATA_HOME:-$HOME/.local/share}/Orvane
project=$(cd "$1" && pwd)
# The runtime starts in the folder it plays: its daily log and history land
# there, not in the caller's folder (the checkout, say).
workdir=$project
case "$project/" in
  "$root"/*)
    if [ "$project" = "$root/demo" ]; then
      copy="$data/demo"
    else
      copy="$data/projects/${project#"$root"/}"
    fi
    mkdir -p "$copy"
    # The project's files only: its data file, the project file it names,
    # its pages and pictures; not the generator's sources beside the demo
    # nor the projects in its sub-folders.
    for item in "$project"/*; do
      name=${item##*/}
      if [ -f "$item" ]; then
        case "$name" in
          main.dat|*.dcp) cp -p "$item" "$copy/" ;;
        esac
      elif [ -d "$item" ] && [ ! -e "$item/main.dat" ]; then
        case "$name" in
          pagefiles|images|media|symbols) mkdir -p "$copy/$name" && cp -Rp "$item/." "$copy/$name/" ;;
        esac
      fi
    done
    set -- "$copy" "${@:2}"
    workdir=$copy
    ;;
esac
runtime=$(find "$build" -type f -name Vantor -perm -u+x 2>/dev/null | head -n 1)
if [ -n "$runtime" ]; then
  cd "$workdir"
  exec "$runtime" "$@"
fi
echo "Built libraries:"
find "$build" -name 'lib*.a' -printf '  %P\n' | sort
echo "Built programs:"
find "$build" -type f -perm -u+x ! -name '*.so' ! -path '*/CMakeFiles/*' -printf '  %P\n' | sort
