#!/usr/bin/python3
"""A panel's end of a project transfer, written from the wire format alone.

    transfer_panel.py PORTFILE download OUT BEHAVIOUR
    transfer_panel.py PORTFILE upload IN BEHAVIOUR

Listens on a free loopback port, writes it to PORTFILE, serves one designer
and prints what it saw: "head HEX" for every block head, "tail HEX" for the
bytes of a block past what it carries, "got CODE" for every message,
"final CODE" and "closed". A download is written to OUT as received.
"""
import os
import socket
import struct
import sys
import time


def recv_exact(conn, n):
    data = b''
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise EOFError
        data += part
    return data


def msg(code):
    return struct.pack('<ii', 8, code)


def say(text):
    print(text, flush=True)


def replication_frame():
    # Tag values the panel broadcast to the link before it saw the request:
    # magic, kind 97, tag count, payload length, then id and float per tag.
    payload = struct.pack('<Hf', 1, 42.0) + struct.pack('<Hf', 2, 7.5)
    head = struct.pack('<QBBHHH', 0x5BF471F4, 97, 0, 2, 0, len(payload))
    return head + payload


def send_reply(conn, code, behaviour):
    data = msg(code)
    if behaviour == 'frames':
        conn.sendall(replication_frame() + data)
    elif behaviour == 'split':
        conn.sendall(data[:3])
        time.sleep(0.05)
        conn.sendall(data[3:])
    elif behaviour == 'bogus':
        conn.sendall(struct.pack('<ii', 12, 4) + data)
    else:
        conn.sendall(data)


def download(conn, first, out, behaviour):
    say('request ' + first.hex())
    if behaviour == 'refuse-request':
        conn.sendall(msg(5))
        return
    if behaviour == 'joined':
        # Both go-ons at once: the designer sends two blocks in a row.
        conn.sendall(msg(4) + msg(4))
    else:
        send_reply(conn, 4, behaviour)
    package = b''
    taken = 0
    while True:
        block = recv_exact(conn, 528)
        length, command, count, index = struct.unpack('<iiii', block[:16])
        say('head ' + block[:16].hex())
        last = index + 1 == count
        carried = 512
        if last and 16 < length < 528:
            carried = 512 - (length - 16)
        say('tail ' + block[16 + carried:].hex())
        package += block[16:16 + carried]
        taken += 1
        if last:
            break
        if behaviour == 'joined' and taken == 1:
            continue
        send_reply(conn, 4, behaviour)
    with open(out, 'wb') as f:
        f.write(package)
    say('stored %d' % len(package))
    if behaviour == 'refuse':
        conn.sendall(msg(5))
    elif behaviour == 'close':
        pass
    elif behaviour == 'silent':
        time.sleep(1.5)
    else:
        send_reply(conn, 0, behaviour)


def blocks(package, behaviour):
    count = (len(package) + 511) // 512
    out = []
    for index in range(count):
        part = package[index * 512:(index + 1) * 512]
        length = 528
        if index + 1 == count and len(part) < 512:
            length = 16 + 512 - len(part)
        command = 3
        if behaviour == 'len15' and index == 0:
            length = 15
        if behaviour == 'len529' and index == 0:
            length = 529
        if behaviour == 'cmd1':
            command = 1
        number = count
        if behaviour == 'hugecount':
            number = 1 << 30
        out.append(struct.pack('<iiii', length, command, number, index) + part.ljust(512, b'\0'))
    if behaviour == 'order' and len(out) > 1:
        out[0], out[1] = out[1], out[0]
    return out


def upload(conn, first, path, behaviour):
    length, code = struct.unpack('<ii', first)
    say('got %d %d' % (length, code))
    if behaviour == 'refuse':
        conn.sendall(msg(5))
        time.sleep(0.5)
        return
    if behaviour == 'announce1':
        conn.sendall(msg(1))
        length, code = struct.unpack('<ii', recv_exact(conn, 8))
        say('got %d %d' % (length, code))
        return
    if behaviour == 'frames':
        conn.sendall(replication_frame())
    conn.sendall(msg(3))
    with open(path, 'rb') as f:
        package = f.read()
    for block in blocks(package, behaviour):
        length, code = struct.unpack('<ii', recv_exact(conn, 8))
        say('got %d %d' % (length, code))
        if code != 4:
            return
        if behaviour == 'pieces':
            for start in range(0, len(block), 100):
                conn.sendall(block[start:start + 100])
                time.sleep(0.002)
        else:
            conn.sendall(block)
    length, code = struct.unpack('<ii', recv_exact(conn, 8))
    say('final %d %d' % (length, code))


def main(argv):
    portfile, mode, path, behaviour = argv[1:5]
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    with open(portfile + '.part', 'w') as f:
        f.write(str(server.getsockname()[1]))
    os.rename(portfile + '.part', portfile)
    server.settimeout(20)
    # A connection that closes before it says anything (the download
    # dialog connects once on opening) is not the transfer.
    while True:
        conn, _ = server.accept()
        conn.settimeout(20)
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        try:
            first = recv_exact(conn, 8)
            break
        except EOFError:
            conn.close()
    try:
        if mode == 'download':
            download(conn, first, path, behaviour)
        else:
            upload(conn, first, path, behaviour)
    except (EOFError, OSError):
        say('closed')
        return 0
    # The transfer is over on this side: the designer sees the close.
    conn.close()
    say('closed')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
