#!/usr/bin/python3
"""A Modbus TCP slave that fails in one way after a few answers.

  tcp_fault_slave.py PORT (--reset | --mute) --after N --away MS
  tcp_fault_slave.py PORT --drop N

Holding and input registers answer (generation << 8) | address: generation
1 before the fault, 2 after it.
  --reset  after N answers, resets the connection (SO_LINGER 0, as a
           crashed device does), stops listening for MS and listens again.
  --mute   after N answers, takes requests but answers none for MS, then
           answers the held ones: 0xDEAD for those the driver has given
           up on, generation 2 for the last, which may still be waited for.
  --drop   takes each of the first N links, sends half the answer to its
           first request and resets it; answers on every later link.
           Prints "link MS" (its monotonic clock) as it takes each link.
Prints "ready" once it listens.
"""
import argparse
import select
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


def read_request(conn):
    head = recv_exact(conn, 7)
    if head is None:
        return None
    length = struct.unpack(">H", head[4:6])[0]
    pdu = recv_exact(conn, length - 1)
    return None if pdu is None else (head, pdu)


def reply(request, value_of):
    head, pdu = request
    addr, qty = struct.unpack(">HH", pdu[1:5])
    data = b"".join(struct.pack(">H", value_of(addr + i)) for i in range(qty))
    body = bytes([head[6], pdu[0], len(data)]) + data
    return head[0:4] + struct.pack(">H", len(body)) + body


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--reset", action="store_true")
    parser.add_argument("--mute", action="store_true")
    parser.add_argument("--after", type=int, default=3)
    parser.add_argument("--away", type=int, default=600)
    parser.add_argument("--drop", type=int)
    args = parser.parse_args()

    server = listen(args.port)
    print("ready", flush=True)
    if args.drop is not None:
        return drop_links(server, args.drop)
    conn, _ = server.accept()
    for _ in range(args.after):
        request = read_request(conn)
        if request is None:
            return 1
        conn.sendall(reply(request, lambda a: 0x100 | (a & 0xff)))

    if args.reset:
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        conn.close()
        server.close()
        time.sleep(args.away / 1000)
        server = listen(args.port)
        conn = None
    else:
        held = []
        end = time.monotonic() + args.away / 1000
        while (left := end - time.monotonic()) > 0:
            if select.select([conn], [], [], left)[0]:
                request = read_request(conn)
                if request is None:
                    break
                held.append(request)
        for request in held[:-1]:
            conn.sendall(reply(request, lambda a: 0xDEAD))
        if held:
            conn.sendall(reply(held[-1], lambda a: 0x200 | (a & 0xff)))

    while True:
        if conn is None:
            conn, _ = server.accept()
        request = read_request(conn)
        if request is None:
            conn.close()
            conn = None
            continue
        conn.sendall(reply(request, lambda a: 0x200 | (a & 0xff)))


def drop_links(server, count):
    links = 0
    while True:
        conn, _ = server.accept()
        print("link %d" % int(time.monotonic() * 1000), flush=True)
        links += 1
        while True:
            request = read_request(conn)
            if request is None:
                break
            answer = reply(request, lambda a: 0x200 | (a & 0xff))
            if links <= count:
                conn.sendall(answer[:len(answer) // 2])
                time.sleep(0.02)  # the half arrives before the reset
                conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                break
            conn.sendall(answer)
        conn.close()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (KeyboardInterrupt, BrokenPipeError, ConnectionResetError):
        pass
