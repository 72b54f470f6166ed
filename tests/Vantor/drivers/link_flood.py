#!/usr/bin/env python3
"""A station that opens idle links: link_flood.py [--on-go] PORT ADDRESS:COUNT...

Each link is bound to its ADDRESS (any loopback address) and connected to
127.0.0.1:PORT. Prints "open N" once the connects are through or have given
up; then, for each "count" line on the standard input, "closed K open M": the
links the server has closed and those it still holds; for "send HEX", the
bytes on every link. "quit" or the end of the input closes them all. With
--on-go the links are opened once a "go" line comes.

The links go out as fast as the server's listen queue takes them, never more
than it holds. Past its backlog the system answers with SYN cookies and,
while the queue is full, drops the link's last handshake step: the link is
open here and unknown to the server, which then never takes or closes it."""
import resource
import select
import socket
import sys
import time

# Qt 5 listens with this backlog; /proc does not show it.
BACKLOG = 50
# No connect finished and no link left the listen queue for this long: the
# server is stuck.
GIVE_UP_S = 60.0

soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))


def listen_queue(port):
    """The links at the listen socket on PORT not yet taken: in the handshake
    or done."""
    waiting = 0
    for name in ('/proc/net/tcp', '/proc/net/tcp6'):
        try:
            with open(name) as table:
                next(table)
                for row in table:
                    fields = row.split()
                    if int(fields[1].rsplit(':', 1)[1], 16) != port:
                        continue
                    if fields[3] == '0A':  # listening: rx is the links done
                        waiting += int(fields[4].split(':')[1], 16)
                    elif fields[3] == '03':  # in the handshake
                        waiting += 1
        except FileNotFoundError:
            pass
    return waiting


args = sys.argv[1:]
if args[0] == '--on-go':
    args = args[1:]
    while True:
        word = sys.stdin.readline()
        if not word:
            sys.exit(0)
        if word.strip() == 'go':
            break
port = int(args[0])
addresses = []
for item in args[1:]:
    address, count = item.rsplit(':', 1)
    addresses += [address] * int(count)

links = []
connected = []
connecting = {}
poll = select.poll()
waiting = 0
moved = time.monotonic()
while addresses or connecting:
    if addresses:
        queued = listen_queue(port)
        if queued != waiting:
            waiting = queued
            moved = time.monotonic()
        # A few below the backlog, counting the connects of ours the queue
        # may not show yet.
        room = BACKLOG - 2 - queued - len(connecting)
        for _ in range(min(room, len(addresses))):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setblocking(False)
            s.bind((addresses.pop(0), 0))
            s.connect_ex(('127.0.0.1', port))
            links.append(s)
            connecting[s.fileno()] = s
            poll.register(s.fileno(), select.POLLOUT)
    for fd, _ in poll.poll(5 if addresses else 200):
        s = connecting.pop(fd, None)
        if s is None:
            continue
        poll.unregister(fd)
        moved = time.monotonic()
        if s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0:
            connected.append(s)
    if time.monotonic() - moved > GIVE_UP_S:
        print('link_flood: gave up after %d s: %d connects unfinished, %d links at the listen queue of port %d, '
              '%d not opened' % (GIVE_UP_S, len(connecting), waiting, port, len(addresses)),
              file=sys.stderr, flush=True)
        break
print('open', len(connected), flush=True)

for line in sys.stdin:
    word = line.strip()
    if word == 'count':
        closed = 0
        for s in connected:
            try:
                closed += s.recv(1) == b''
            except BlockingIOError:
                pass
            except OSError:
                closed += 1
        print('closed', closed, 'open', len(connected) - closed, flush=True)
    elif word.startswith('send '):
        data = bytes.fromhex(word[5:])
        for s in connected:
            s.settimeout(GIVE_UP_S)
            s.sendall(data)
            s.setblocking(False)
        print('sent', flush=True)
    elif word == 'quit':
        break
for s in links:
    s.close()
