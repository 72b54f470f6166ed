#!/usr/bin/python3
"""The other station for the station-link tests, written from the wire
layouts alone.

  station_peer.py record CMD NAME VALUE EXTRA    hex of a 96-byte remote-write record
  station_peer.py unrecord HEX                   fields of a record, one per line
  station_peer.py frame ID:VALUE ...             hex of a replication frame
  station_peer.py unframe HEX                    "count n" then "id value" lines
  station_peer.py blocks SIZE CMD                hex of the 528-byte blocks of a SIZE-byte package
  station_peer.py tar KIND OUT [SRC]             a project archive, good or hostile
  station_peer.py serve PORT | connect PORT      a socket peer driven by stdin lines:
        send HEX / sendpkg FILE [MODE] / close / quit; it prints "ready", "connected",
        "recv HEX" and "closed"
"""
import io
import os
import select
import socket
import struct
import sys
import tarfile
import zlib

MAGIC = 0x5BF471F4


def record(cmd, name, value, extra):
    def field(text, size):
        raw = text.encode('utf-8')[:size - 1]
        return raw + b'\0' * (size - len(raw))
    return struct.pack('<i', cmd) + field(name, 64) + field(value, 12) + field(extra, 16)


def unrecord(data):
    cmd, name, value, extra = struct.unpack('<i64s12s16s', data)
    cut = lambda b: b.split(b'\0', 1)[0].decode('utf-8')
    return cmd, cut(name), cut(value), cut(extra)


def frame(pairs, count=None):
    body = b''.join(struct.pack('<Hf', i, v) for i, v in pairs)
    return struct.pack('<QBBHHH', MAGIC, 97, 0, len(pairs) if count is None else count, 0, len(body)) + body


def unframe(data):
    magic, k, z, count, z2, length = struct.unpack_from('<QBBHHH', data)
    assert magic == MAGIC and k == 97 and len(data) == 16 + length
    recs = [struct.unpack_from('<Hf', data, 16 + 6 * i) for i in range(length // 6)]
    return count, recs


def blocks(package, cmd, mode='normal'):
    n = (len(package) + 511) // 512
    out = []
    for i in range(n):
        chunk = package[i * 512:(i + 1) * 512]
        length = 528
        if i == n - 1 and len(package) < n * 512:
            length = 16 + (n * 512 - len(package))
        count = n
        if mode == 'wrongcount' and i == n - 1:
            count = n + 1
        out.append(struct.pack('<iiii', length, cmd, count, i) + chunk + b'\0' * (512 - len(chunk)))
    data = b''.join(out)
    if mode == 'truncated':
        data = data[:-300]
    if mode == 'outoforder' and n > 1:
        data = b''.join([out[1], out[0]] + out[2:])
    return data


def send_blocks(conn, path, cmd):
    """Sends a package file as blocks without holding it whole: the same
    bytes as blocks(), for packages too large to build twice in memory."""
    size = os.path.getsize(path)
    n = (size + 511) // 512
    with open(path, 'rb') as f:
        batch = []
        for i in range(n):
            chunk = f.read(512)
            length = 528
            if i == n - 1 and size < n * 512:
                length = 16 + (n * 512 - size)
            batch.append(struct.pack('<iiii', length, cmd, n, i) + chunk + b'\0' * (512 - len(chunk)))
            if len(batch) == 128 or i == n - 1:
                conn.sendall(b''.join(batch))
                batch = []


def add_bytes(tar, name, data, **kw):
    info = tarfile.TarInfo(name)
    info.size = len(data)
    for k, v in kw.items():
        setattr(info, k, v)
    tar.addfile(info, io.BytesIO(data))


def make_polyglot(out, hidden):
    """A v7 tar header whose first bytes open a gzip stream: its FEXTRA field
    covers the whole tar part, and the deflate data after it holds a project
    with a member the tar part never names."""
    inner = io.BytesIO()
    with tarfile.open(fileobj=inner, mode='w', format=tarfile.PAX_FORMAT) as tar:
        add_bytes(tar, 'RunApp/main.dat', b'demo.dcp\n')
        add_bytes(tar, 'RunApp/hidden', bytes(hidden))
    inner = inner.getvalue()
    part = bytearray(2048)
    header = bytearray(512)
    header[0:10] = b'\x1f\x8b\x08\x04aaaa\x00\x03'
    header[10:12] = (len(part) - 12).to_bytes(2, 'little')
    header[100:108] = b'0000644\x00'
    header[124:136] = b'%011o\x00' % 512
    header[156:157] = b'0'
    header[148:156] = b' ' * 8
    header[148:156] = b'%06o\x00 ' % sum(header)
    part[0:512] = header
    part[512:1024] = b'x' * 512
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(inner) + deflate.flush()
    with open(out, 'wb') as f:
        f.write(bytes(part) + body + zlib.crc32(inner).to_bytes(4, 'little')
                + (len(inner) & 0xffffffff).to_bytes(4, 'little'))


def make_paxsize(out):
    """A pax record size=0 on a member whose ustar size covers one block: a
    reader of the ustar size skips that block, tar reads it as the next
    header, a symbolic link main.dat to /etc/passwd; a plain main.dat
    follows for the member list."""
    def header(name, size, kind, link=''):
        info = tarfile.TarInfo(name)
        info.size = size
        info.type = kind
        info.linkname = link
        return info.tobuf(format=tarfile.USTAR_FORMAT)

    def pax(records):
        body = b''
        for key, value in records:
            rest = b' %s=%s\n' % (key, value)
            length = len(rest) + 1
            while len(b'%d' % length) + len(rest) != length:
                length += 1
            body += b'%d' % length + rest
        return header('PaxHeaders/fine', len(body), tarfile.XHDTYPE) + body + bytes(-len(body) % 512)

    hidden = header('RunApp/main.dat', 0, tarfile.SYMTYPE, '/etc/passwd')
    data = pax([(b'size', b'0')]) + header('RunApp/fine', len(hidden), tarfile.REGTYPE) + hidden
    main = b'demo.dcp\n'
    data += header('RunApp/main.dat', len(main), tarfile.REGTYPE) + main + bytes(-len(main) % 512)
    with open(out, 'wb') as f:
        f.write(data + bytes(1024))


def make_tar(kind, out, src=None):
    if kind == 'polyglot':
        return make_polyglot(out, 4 << 20)
    if kind == 'paxsize':
        return make_paxsize(out)
    if kind == 'gzip':
        with tarfile.open(out, 'w:gz') as tar:
            add_bytes(tar, 'RunApp/main.dat', b'demo.dcp\n')
        return
    if kind == 'v7':
        with tarfile.open(out, 'w', format=tarfile.USTAR_FORMAT) as tar:
            add_bytes(tar, 'RunApp/main.dat', b'demo.dcp\n')
        with open(out, 'r+b') as f:
            data = bytearray(f.read())
            data[257:265] = bytes(8)
            data[148:156] = b' ' * 8
            data[148:156] = b'%06o\x00 ' % sum(data[0:512])
            f.seek(0)
            f.write(data)
        return
    fmt = tarfile.GNU_FORMAT if kind == 'gnulong' else tarfile.PAX_FORMAT
    with tarfile.open(out, 'w', format=fmt) as tar:
        if src:
            tar.add(src, arcname='RunApp')
        else:
            add_bytes(tar, 'RunApp/main.dat', b'demo.dcp\n')
        if kind == 'good' or kind == 'flat':
            pass
        elif kind == 'absolute':
            add_bytes(tar, '/tmp/station-peer-evil', b'x')
        elif kind == 'dotdot':
            add_bytes(tar, 'RunApp/../../evil', b'x')
        elif kind == 'symlink':
            add_bytes(tar, 'RunApp/link', b'', type=tarfile.SYMTYPE, linkname='/etc')
        elif kind == 'hardlink':
            add_bytes(tar, 'RunApp/hard', b'', type=tarfile.LNKTYPE, linkname='RunApp/main.dat')
        elif kind == 'device':
            add_bytes(tar, 'RunApp/dev', b'', type=tarfile.CHRTYPE, devmajor=1, devminor=3)
        elif kind == 'fifo':
            add_bytes(tar, 'RunApp/fifo', b'', type=tarfile.FIFOTYPE)
        elif kind == 'paxpath':
            # A harmless ustar name with a pax record that leaves the folder.
            add_bytes(tar, 'RunApp/fine', b'x', pax_headers={'path': '../../pax-evil'})
        elif kind == 'paxsparse':
            # Tar would lay the member out by a sparse map the check skips.
            add_bytes(tar, 'RunApp/fine', b'x' * 600,
                      pax_headers={'GNU.sparse.major': '1', 'GNU.sparse.minor': '0',
                                   'GNU.sparse.name': 'RunApp/fine', 'GNU.sparse.realsize': '600'})
        elif kind == 'many':
            # A project of 100,000 members, which takes tar a while. The
            # files are empty: at 512 bytes a member the package stays
            # within what a transfer carries.
            for i in range(100000):
                add_bytes(tar, 'RunApp/pagefiles/p%06d.pvg' % i, b'')
        elif kind == 'paxtimes':
            # Records that change nothing tar unpacks, and a name inside.
            add_bytes(tar, 'RunApp/x', b'pages', pax_headers={'path': 'RunApp/pagefiles/pax page.pvg',
                                                              'mtime': '1700000000.5', 'uname': 'engineer'})
        elif kind == 'gnulong':
            add_bytes(tar, 'RunApp/' + 'd/' * 60 + '../' * 70 + 'evil', b'x')
        else:
            raise SystemExit('unknown kind ' + kind)
    if kind == 'flat':
        with tarfile.open(out, 'w') as tar:
            add_bytes(tar, 'main.dat', b'demo.dcp\n')


def run_peer(sock_factory):
    conn = None
    listener = None
    buffered = b''
    out = sys.stdout

    def say(text):
        out.write(text + '\n')
        out.flush()

    mode, port = sock_factory
    if mode == 'serve':
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(('127.0.0.1', port))
        listener.listen(5)
        say('ready')
    else:
        conn = socket.create_connection(('127.0.0.1', port))
        say('connected')
    stdin = sys.stdin.buffer
    while True:
        watch = [stdin]
        if conn:
            watch.append(conn)
        elif listener:
            watch.append(listener)
        ready, _, _ = select.select(watch, [], [], 10)
        if listener in ready and not conn:
            conn, _ = listener.accept()
            say('connected')
        if conn and conn in ready:
            try:
                data = conn.recv(65536)
            except OSError:
                data = b''
            if data:
                say('recv ' + data.hex())
            else:
                conn.close()
                conn = None
                say('closed')
                if mode == 'connect':
                    return
        if stdin in ready:
            line = stdin.readline().decode().strip()
            if not line or line == 'quit':
                return
            word, _, rest = line.partition(' ')
            if word == 'send' and conn:
                conn.sendall(bytes.fromhex(rest))
                say('sent')
            elif word == 'sendpkg' and conn:
                name, _, pmode = rest.partition(' ')
                if pmode:
                    with open(name, 'rb') as f:
                        conn.sendall(blocks(f.read(), 1, pmode))
                else:
                    send_blocks(conn, name, 1)
                if pmode == 'truncated':
                    conn.close()
                    conn = None
                    say('closed')
                say('sent')
            elif word == 'close' and conn:
                conn.close()
                conn = None
                say('closed')
            elif word == 'stoplistening' and listener:
                listener.close()
                listener = None
                say('stopped')
            elif word == 'listen' and not listener:
                listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                listener.bind(('127.0.0.1', port))
                listener.listen(5)
                say('ready')


def main(argv):
    cmd = argv[1]
    if cmd == 'record':
        print(record(int(argv[2]), argv[3], argv[4], argv[5]).hex())
    elif cmd == 'unrecord':
        for f in unrecord(bytes.fromhex(argv[2])):
            print(f)
    elif cmd == 'frame':
        pairs = []
        for item in argv[2:]:
            i, v = item.split(':')
            pairs.append((int(i), float(v)))
        print(frame(pairs).hex())
    elif cmd == 'unframe':
        count, recs = unframe(bytes.fromhex(argv[2]))
        print('count', count)
        for i, v in recs:
            print(i, repr(v))
    elif cmd == 'blocks':
        size = int(argv[2])
        print(blocks(bytes((i * 7 + 1) % 251 for i in range(size)), int(argv[3])).hex())
    elif cmd == 'tar':
        make_tar(argv[2], argv[3], argv[4] if len(argv) > 4 else None)
    elif cmd in ('serve', 'connect'):
        run_peer((cmd, int(argv[2])))
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
