#!/usr/bin/python3
"""A test run through fixedports.sh while another program holds its fixed
ports: in a namespace of its own it binds them and talks over them; where no
namespace is made it fails at once with one line naming the held port."""
import os
import socket
import subprocess
import sys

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
    can_unshare = subprocess.run(["unshare", "-n", "true"], capture_output=True).returncode == 0
    # The holders and the checks in a namespace of their own too, where one
    # can be made: the machine's own programs on these ports change nothing.
    if can_unshare and os.environ.get("GV_FIXEDPORTS_OUTER") != "1":
        os.environ["GV_FIXEDPORTS_OUTER"] = "1"
        os.execvp("unshare", ["unshare", "-n", "sh", "-c", 'ip link set lo up && exec "$@"', "outer",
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
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
