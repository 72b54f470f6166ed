#!/usr/bin/python3
"""A test run through fixedports.sh while another program holds its fixed
ports: in a namespace of its own it binds them and talks over them; where no
namespace is made it fails at once with one line naming the held port.
A test with System V objects (-i) makes a segment of a key another program
holds, in a temporary folder of its own that is gone afterwards; where no
namespace is made it waits for the object's lock instead."""
import ctypes
import fcntl
import os
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "fixedports.sh")

# The test program: listens on both ports, sends a value over one and reads it back.
PROGRAM = r"""
import socket
servers = []
for port in (5020, 6000):
    s = socket.socket()
    s.bind(("127.0.0.1", port))
    s.listen(1)
    servers.append(s)
c = socket.create_connection(("127.0.0.1", 5020))
peer, _ = servers[0].accept()
c.sendall(b"4711")
assert peer.recv(4) == b"4711"
print("value 4711")
"""


# The test program with System V objects: makes a segment of a fixed key
# exclusively and names the temporary folder it was given.
IPC_PROGRAM = r"""
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
key = int(sys.argv[1])
seg = libc.shmget(key, 4096, 0o1000 | 0o2000 | 0o600)
if seg == -1:
    sys.exit("segment %#x: errno %d" % (key, ctypes.get_errno()))
libc.shmctl(seg, 0, None)
print("made; tmp " + os.environ.get("TMPDIR", ""))
"""
KEY = 0x47560001
LOCK_NAME = "sysv_fixedports_check"


def hold_segment():
    libc = ctypes.CDLL(None, use_errno=True)
    seg = libc.shmget(KEY, 4096, 0o1000 | 0o2000 | 0o600)
    if seg == -1:
        raise OSError(ctypes.get_errno(), "holding segment %#x" % KEY)
    return lambda: libc.shmctl(seg, 0, None)


def run_ipc(env_extra, **kwargs):
    env = dict(os.environ, **env_extra)
    return subprocess.Popen(["sh", SCRIPT, "-i", LOCK_NAME, "", "/usr/bin/python3", "-c", IPC_PROGRAM, str(KEY)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env, **kwargs)


def check_ipc(can_unshare, failures):
    if can_unshare:
        release = hold_segment()
        p = run_ipc({})
        out, err = p.communicate(timeout=60)
        release()
        tmp = out.strip().rpartition("tmp ")[2]
        outer = os.environ.get("TMPDIR", "/tmp")
        if p.returncode != 0 or not out.startswith("made") or not tmp or tmp == outer or os.path.exists(tmp):
            failures.append("ipc, in a namespace: exit %d, out %r, err %r" % (p.returncode, out, err))
    # No namespace: the run waits while another holds the object's lock.
    with open("/tmp/gv-test-" + LOCK_NAME, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        p = run_ipc({"GV_FIXEDPORTS_NO_NAMESPACE": "1"})
        time.sleep(1.5)
        waited = p.poll() is None
        fcntl.flock(lock, fcntl.LOCK_UN)
    out, err = p.communicate(timeout=60)
    if not waited or p.returncode != 0 or not out.startswith("made"):
        failures.append("ipc, no namespace: waited %s, exit %d, out %r, err %r" % (waited, p.returncode, out, err))


def hold(port):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(1)
    return s


def run(env_extra):
    env = dict(os.environ, **env_extra)
    return subprocess.run(["sh", SCRIPT, "5020 6000", "/usr/bin/python3", "-c", PROGRAM],
                          capture_output=True, text=True, env=env, timeout=60)


def main():
    # The test takes both ways itself, whichever way the run around it takes.
    os.environ.pop("GV_FIXEDPORTS_NO_NAMESPACE", None)
    can_unshare = subprocess.run(["unshare", "-n", "-i", "true"], capture_output=True).returncode == 0
    # The holders and the checks in a namespace of their own too, where one
    # can be made: the machine's own programs on these ports change nothing.
    if can_unshare and os.environ.get("GV_FIXEDPORTS_OUTER") != "1":
        os.environ["GV_FIXEDPORTS_OUTER"] = "1"
        os.execvp("unshare", ["unshare", "-n", "-i", "sh", "-c", 'ip link set lo up && exec "$@"', "outer",
                              sys.executable, os.path.abspath(__file__)])
    failures = []
    held = [hold(5020), hold(6000)]
    if can_unshare:
        r = run({})
        if r.returncode != 0 or "value 4711" not in r.stdout:
            failures.append("in a namespace: exit %d, out %r, err %r" % (r.returncode, r.stdout, r.stderr))
    else:
        print("no network namespace here: only the port check is tested")
    r = run({"GV_FIXEDPORTS_NO_NAMESPACE": "1"})
    lines = r.stderr.strip().splitlines()
    if r.returncode == 0 or "value" in r.stdout or len(lines) != 1 or "port 5020" not in lines[0]:
        failures.append("held, no namespace: exit %d, out %r, err %r" % (r.returncode, r.stdout, r.stderr))
    held[0].close()
    r = run({"GV_FIXEDPORTS_NO_NAMESPACE": "1"})
    lines = r.stderr.strip().splitlines()
    if r.returncode == 0 or len(lines) != 1 or "port 6000" not in lines[0]:
        failures.append("6000 held, no namespace: exit %d, out %r, err %r" % (r.returncode, r.stdout, r.stderr))
    held[1].close()
    r = run({"GV_FIXEDPORTS_NO_NAMESPACE": "1"})
    if r.returncode != 0 or "value 4711" not in r.stdout:
        failures.append("free, no namespace: exit %d, out %r, err %r" % (r.returncode, r.stdout, r.stderr))
    check_ipc(can_unshare, failures)
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
