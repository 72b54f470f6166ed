#!/usr/bin/python3
"""A TCP device for the vendor base's test that goes away for a while.

  vendor_peer.py PORT ANSWERS AWAY_MS

Requests: b"R" + address (>H), answered with (generation << 8) | (address
& 0xff) as >H; b"W" + address (>H) + value (>H), answered with b"K".
After ANSWERS answers it closes the connection, stops listening for
AWAY_MS and then listens again as generation 2. Prints "ready" once it
listens (with the port: PORT 0 picks a free one), "away" when it goes and "back" when it returns.
"""
import socket
import struct
import sys
import time


def listen(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(4)
    return s


def recv_exact(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def serve(conn, generation, limit):
    """Answers until the peer leaves or limit answers are given."""
    answered = 0
    while limit is None or answered < limit:
        kind = recv_exact(conn, 1)
        if kind is None:
            return answered
        if kind == b"R":
            (address,) = struct.unpack(">H", recv_exact(conn, 2))
            conn.sendall(struct.pack(">H", (generation << 8) | (address & 0xFF)))
        elif kind == b"W":
            recv_exact(conn, 4)
            conn.sendall(b"K")
        answered += 1
    return answered


def main():
    port, answers, away_ms = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    srv = listen(port)
    port = srv.getsockname()[1]
    print("ready %d" % port, flush=True)
    left = answers
    while left > 0:
        conn, _ = srv.accept()
        left -= serve(conn, 1, left)
        if left == 0:
            conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        conn.close()
    srv.close()
    print("away", flush=True)
    time.sleep(away_ms / 1000.0)
    srv = listen(port)
    print("back", flush=True)
    srv.settimeout(20)
    while True:
        try:
            conn, _ = srv.accept()
        except socket.timeout:
            return
        serve(conn, 2, None)
        conn.close()


main()
