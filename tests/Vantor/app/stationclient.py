#!/usr/bin/python3
# A station on the loopback address: connects to the station port and reports
# the first replication frame it gets ("frame <magic> <type> n=<tags>"), or
# "closed" when the runtime hangs up first, or "silent" when nothing comes.
# Usage: stationclient.py <port> <seconds>
import socket
import sys
import time

port, wait = int(sys.argv[1]), float(sys.argv[2])
end = time.time() + wait
data, closed = b"", False
try:
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as s:
        while len(data) < 16 and time.time() < end:
            s.settimeout(max(0.1, end - time.time()))
            try:
                chunk = s.recv(4096)
            except socket.timeout:
                break
            if not chunk:
                closed = True
                break
            data += chunk
except OSError as e:
    print("refused", e)
    sys.exit(0)
if len(data) >= 16:
    print("frame %s %d n=%d" % (data[:8].hex(), data[8], int.from_bytes(data[10:12], "little")))
else:
    print("closed" if closed else "silent")
