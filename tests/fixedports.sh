#!/bin/sh
# fixedports.sh [-i "<ipc objects>"] "<ports>" <test program> [arguments...]
#
# Runs a test that needs fixed loopback ports in a network namespace of its
# own, loopback up, so a program elsewhere on the machine holding one of the
# ports changes nothing. Where no namespace can be made (no privilege, no
# `ip`), a port another program holds fails the test at once, with one line
# naming it, before the test could read a wrong value from that program.
#
# With -i the test makes machine-wide System V objects (the runtime's tag
# table segment, the request service's block and semaphores). It then runs
# in an IPC namespace of its own as well, with a temporary folder of its own
# as TMPDIR: the key files the shared-memory classes derive their keys from
# live there, and another test removing its own key file cannot pull the key
# from under this one. Where no namespace can be made, the test takes a file
# lock per named object and per port for the whole run instead, so that it
# never meets another run's objects, even from another build tree.
ipc=
if [ "$1" = -i ]; then
    ipc=$2
    shift 2
fi
ports=$1
shift
flags=-n
[ -n "$ipc" ] && flags="-n -i"
# GV_FIXEDPORTS_NO_NAMESPACE=1 takes the second way (its own test does).
if [ "${GV_FIXEDPORTS_NO_NAMESPACE:-0}" != 1 ] && command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 && unshare $flags true 2>/dev/null; then
    if [ -z "$ipc" ]; then
        exec unshare -n sh -c 'ip link set lo up || exit 1; exec "$@"' fixedports "$@"
    fi
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/gv-test.XXXXXX") || exit 1
    TMPDIR=$tmp unshare -n -i sh -c 'ip link set lo up || exit 1; exec "$@"' fixedports "$@"
    status=$?
    rm -rf "$tmp"
    exit $status
fi
if [ -n "$ipc" ]; then
    # Every run takes its locks in one order (sorted names), so two runs
    # never wait on each other crosswise; the port check follows under them.
    locks=$( (for name in $ipc; do echo "gv-test-$name"; done
              for port in $ports; do echo "gv-test-tcp$port"; done) | sort -u -r)
    set -- /bin/sh "$0" "$ports" "$@"
    for lock in $locks; do
        set -- flock "/tmp/$lock" "$@"
    done
    GV_FIXEDPORTS_NO_NAMESPACE=1 exec "$@"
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
