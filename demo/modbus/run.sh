#!/bin/sh
# Starts the demo's Modbus TCP slave, then the runtime on the Modbus demo.
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
/usr/bin/python3 "$here/slave.py" &
slave=$!
trap 'kill $slave 2>/dev/null' EXIT
sleep 1
"$root/scripts/run.sh" "$here"
