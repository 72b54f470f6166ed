#!/bin/sh
# fixedports.sh "<ports>" <test program> [arguments...]
#
# Runs a test that needs fixed loopback ports in a network namespace of its
# own, loopback up, so a program elsewhere on the machine holding one of the
# ports changes nothing. Where no namespace can be made (no privilege, no
# `ip`), a port another program holds fails the test at once, with one line
# naming it, before the test could read a wrong value from that program.
ports=$1
shift
# GV_FIXEDPORTS_NO_NAMESPACE=1 takes the second way (its own test does).
if [ "${GV_FIXEDPORTS_NO_NAMESPACE:-0}" != 1 ] && command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 && unshare -n true 2>/dev/null; then
    exec unshare -n sh -c 'ip link set lo up || exit 1; exec "$@"' fixedports "$@"
fi
for port in $ports; do
    if ! /usr/bin/python3 - "$port" <<'PY'
import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError:
    sys.exit(1)
PY
    then
        echo "port $port on 127.0.0.1 is held by another program; this test needs it free" >&2
        exit 1
    fi
done
exec "$@"
