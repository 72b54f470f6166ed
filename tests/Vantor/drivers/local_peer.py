#!/usr/bin/python3
"""An independent peer for the local message transfer.

  local_peer.py listen PATH REPLY_HEX
      binds PATH, prints "ready", takes one connection, reads a big-endian
      32-bit length and that many bytes, prints the whole frame in hex,
      answers REPLY_HEX and closes
  local_peer.py send PATH [HOLD_S]
      connects, sends the frame read in hex from the standard input, keeps the connection open up to HOLD_S
      seconds (default 5) and prints in hex what came back before the close
  local_peer.py connect-as PATH UID
      drops to that user and prints "connected" or "refused"
"""
import os
import socket
import struct
import sys


def recv_exact(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "listen":
        srv = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        srv.bind(path)
        srv.listen(1)
        print("ready", flush=True)
        conn, _ = srv.accept()
        conn.settimeout(10)
        head = recv_exact(conn, 4)
        length = struct.unpack(">I", head)[0] if len(head) == 4 else 0
        body = recv_exact(conn, length)
        print((head + body).hex(), flush=True)
        conn.sendall(bytes.fromhex(sys.argv[3]))
        conn.close()
        srv.close()
        os.unlink(path)
    elif mode == "send":
        hold = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
        frame = bytes.fromhex(sys.stdin.read().strip())
        conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        conn.connect(path)
        conn.sendall(frame)
        conn.settimeout(hold)
        reply = b""
        try:
            while True:
                chunk = conn.recv(64)
                if not chunk:
                    break
                reply += chunk
        except (socket.timeout, ConnectionResetError):
            pass
        print(reply.hex(), flush=True)
    elif mode == "connect-as":
        os.setgid(int(sys.argv[3]))
        os.setuid(int(sys.argv[3]))
        conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            conn.connect(path)
            print("connected")
        except PermissionError:
            print("refused")


main()
