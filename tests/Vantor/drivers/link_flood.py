#!/usr/bin/env python3
"""A station that opens idle links: link_flood.py [--on-go] PORT ADDRESS:COUNT...

Each link is bound to its ADDRESS (any loopback address) and connected to
127.0.0.1:PORT without waiting for the others. Prints "open N" once the
connects are through or have given up; then, for each "count" line on the
standard input, "closed K open M": the links the server has closed and those
it still holds; for "send HEX", the bytes on every link. "quit" or the end
of the input closes them all. With --on-go the links are opened once a
"go" line comes."""
import errno
import resource
import select
import socket
import sys

soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

args = sys.argv[1:]
if args[0] == '--on-go':
    args = args[1:]
    while sys.stdin.readline().strip() != 'go':
        pass
port = int(args[0])
links = []
for item in args[1:]:
    address, count = item.rsplit(':', 1)
    for _ in range(int(count)):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        s.bind((address, 0))
        s.connect_ex(('127.0.0.1', port))
        links.append(s)

poll = select.poll()
waiting = {s.fileno(): s for s in links}
for fd in waiting:
    poll.register(fd, select.POLLOUT)
connected = []
# Every connect is waited for: a loaded server takes the links late, and the
# system ends a connect that it never takes.
while waiting:
    for fd, _ in poll.poll(200):
        s = waiting.pop(fd, None)
        if s is None:
            continue
        poll.unregister(fd)
        if s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0:
            connected.append(s)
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
            s.setblocking(True)
            s.sendall(data)
            s.setblocking(False)
        print('sent', flush=True)
    elif word == 'quit':
        break
for s in links:
    s.close()
