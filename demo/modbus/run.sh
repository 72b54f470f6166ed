#!/bin/sh
# Installs what the demo's Modbus TCP slave needs, starts it, then the
# runtime on the Modbus variant of the demo, played from a copy outside the
# checkout (see scripts/run.sh).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/install-deps.sh" --modbus-demo
/usr/bin/python3 "$here/slave.py" &
slave=$!
trap 'kill $slave 2>/dev/null' EXIT
sleep 1
"$root/scripts/run.sh" "$here"
