#!/usr/bin/python3
"""Independent writer and reader of the project data file (".dcp").

    dcp_tool.py write <file>   writes the reference project, byte by byte
    dcp_tool.py read <file>    decodes a project file and prints it as JSON
    dcp_tool.py legacy <file>  the reference project with a clear-text password
    dcp_tool.py verify <field> <password>
                               checks a stored password hash; prints ok or bad

Built from the file's encoding tables only: big-endian int32, 1-byte bools,
8-byte doubles, UTF-16BE texts behind a byte count (0xFFFFFFFF for a null
text) and colours as int8 model plus five uint16.
"""
import base64
import hashlib
import json
import struct
import sys

NULL = None


class Writer:
    def __init__(self):
        self.out = bytearray()

    def i32(self, v):
        self.out += struct.pack('>i', v)

    def flag(self, v):
        self.out += struct.pack('>B', 1 if v else 0)

    def dbl(self, v):
        self.out += struct.pack('>d', v)

    def text(self, v):
        if v is None:
            self.out += struct.pack('>I', 0xFFFFFFFF)
        else:
            data = v.encode('utf-16-be')
            self.out += struct.pack('>I', len(data)) + data

    def colour(self, c):
        self.out += struct.pack('>bHHHHH', *c)


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise EOFError('file ends at %d, wanted %d more bytes' % (len(self.data), n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def i32(self):
        return struct.unpack('>i', self.take(4))[0]

    def flag(self):
        return self.take(1)[0] != 0

    def dbl(self):
        return struct.unpack('>d', self.take(8))[0]

    def text(self):
        n = struct.unpack('>I', self.take(4))[0]
        if n == 0xFFFFFFFF:
            return None
        return self.take(n).decode('utf-16-be')

    def colour(self):
        return list(struct.unpack('>bHHHHH', self.take(11)))


# Field lists: (key, type) in file order.
DEVICE_BASE = [('id', 'i'), ('text2', 't'), ('name', 't'), ('number4', 'i'), ('protocol', 't'),
               ('text6', 't'), ('number7', 'i'), ('number8', 'i'), ('number9', 'i'),
               ('flag10', 'b'), ('number11', 'i'), ('portSettings', 't')]
DEVICE_COM = [('port', 't'), ('baud', 'i'), ('dataBits', 'i'), ('stopBits', 'd'),
              ('parity', 't'), ('last', 'i')]
DEVICE_NET = [('address', 't'), ('netPort', 'i'), ('netText', 't'), ('netNumber', 'i')]

SETTINGS = [('textA', 't'), ('projectName', 't'), ('startPages', 't'), ('flagA', 'b'),
            ('textB', 't'), ('textC', 't'), ('textD', 't'), ('pageBack', 'c'), ('second', 'c'),
            ('author', 't'), ('textE', 't'), ('scriptLib', 't'), ('textF', 't'),
            ('company', 't'), ('stationAddress', 't'), ('pageWidth', 'i'), ('pageHeight', 'i'),
            ('flagB', 'b'), ('flagC', 'b'), ('flagD', 'b'), ('flagE', 'b'), ('flagF', 'b'),
            ('flagG', 'b'), ('flagH', 'b'), ('flagI', 'b'), ('runWidth', 'i'),
            ('runHeight', 'i'), ('fullScreen', 'b'), ('stayOnTop', 'b'), ('flagJ', 'b'),
            ('flagK', 'b'), ('startScript', 't'), ('timerScript', 't'),
            ('collectInterval', 'i'), ('exitScript', 't'), ('noContextMenu', 'b'),
            ('numberA', 'i'), ('numberB', 'i'), ('loopCount', 'i'), ('refreshInterval', 'i'),
            ('flagL', 'b'), ('startExpression', 't'), ('timerExpression', 't'),
            ('exitExpression', 't'), ('blinkInterval', 'i'), ('saveAlarms', 'b'),
            ('saveHistory', 'b'), ('numberC', 'i'), ('numberD', 'i'), ('keepPages', 'b'),
            ('numberE', 'i'), ('flagM', 'b')]
STATION = [('numberF', 'i'), ('serverAddress', 't'), ('serverPort', 'i'),
           ('backupAddress', 't'), ('backupPort', 'i'), ('stationRole', 'i')]

USER = [('format', 'i'), ('name', 't'), ('fullName', 't'), ('password', 't'),
        ('description', 't'), ('id', 'i'), ('number1', 'i'), ('logon', 'i'), ('exit', 'i'),
        ('restrictPages', 'i'), ('allowPages', 't'), ('logonTries', 'i'), ('number2', 'i')]
CONDITION = [('format', 'i'), ('expression', 't'), ('type', 'i'), ('result', 't'),
             ('action', 't')]
TAG_HEAD = [('idText', 't'), ('signalClass', 't'), ('number3', 'i'), ('tagName', 't'),
            ('defDescription', 't'), ('unit', 't'), ('ioConnect', 't'), ('alarm', 't'),
            ('archive', 't'), ('function', 't'), ('text11', 't'), ('text12', 't'),
            ('comment', 't'), ('name', 't')]
TAG_TAIL = [('description', 't'), ('other', 't'), ('kind', 'i'), ('low', 'd'), ('high', 'd'),
            ('warning', 'b'), ('lowLow', 'd'), ('highHigh', 'd'), ('warnLowLow', 'b'),
            ('warnLow', 'b'), ('warnHigh', 'b'), ('warnHighHigh', 'b'), ('id', 'i'),
            ('saveData', 'b'), ('init', 'd'), ('min', 'd'), ('max', 'd'), ('cycle', 'b'),
            ('cycleStep', 'i'), ('connectDB', 't'), ('dbTag', 't'), ('safetyZone', 'i'),
            ('curZone', 'i'), ('text39', 't'), ('text40', 't'), ('text41', 't'),
            ('text42', 't'), ('text43', 't'), ('number44', 'i'), ('number45', 'i'),
            ('flag46', 'b'), ('alarmGroup', 'i'), ('devName', 't'), ('dataType', 't'),
            ('regAddr', 'i'), ('devAddr', 'i'), ('rtu', 'b'), ('tcp', 'b'), ('ip', 't'),
            ('port', 'i'), ('crc', 'i'), ('timeOut', 't'), ('number58', 'i'),
            ('number59', 'i')]

WRITE = {'i': Writer.i32, 'b': Writer.flag, 'd': Writer.dbl, 't': Writer.text,
         'c': Writer.colour}
READ = {'i': Reader.i32, 'b': Reader.flag, 'd': Reader.dbl, 't': Reader.text,
        'c': Reader.colour}


def put(w, fields, values):
    for key, kind in fields:
        WRITE[kind](w, values[key])


def get(r, fields):
    return {key: READ[kind](r) for key, kind in fields}


def put_value(w, v):
    kind = v['kind']
    w.i32(kind)
    if kind == 1:
        w.text(v['value'])
    elif kind in (3, 4):
        w.dbl(v['value'])
    elif kind in (0, 2, 5, 6):
        w.i32(v['value'])


def get_value(r):
    kind = r.i32()
    if kind == 1:
        return {'kind': kind, 'value': r.text()}
    if kind in (3, 4):
        return {'kind': kind, 'value': r.dbl()}
    if kind in (0, 2, 5, 6):
        return {'kind': kind, 'value': r.i32()}
    return {'kind': kind}


def write_project(p):
    w = Writer()
    w.i32(len(p['devices']))
    for d in p['devices']:
        w.i32(d['kind'])
        put(w, DEVICE_BASE, d)
        if d['kind'] == 1:
            put(w, DEVICE_COM, d)
        elif d['kind'] == 2:
            put(w, DEVICE_NET, d)
    put(w, SETTINGS, p['settings'])
    for section, fields in (('users', USER), ('conditions', CONDITION)):
        w.i32(len(p[section]))
        for item in p[section]:
            put(w, fields, item)
    w.i32(len(p['tags']))
    for t in p['tags']:
        put(w, TAG_HEAD, t)
        put_value(w, t['value'])
        put(w, TAG_TAIL, t)
    put(w, STATION, p['settings'])
    return bytes(w.out)


def read_project(data):
    r = Reader(data)
    p = {'devices': [], 'users': [], 'conditions': [], 'tags': []}
    for _ in range(r.i32()):
        kind = r.i32()
        d = {'kind': kind}
        d.update(get(r, DEVICE_BASE))
        if kind == 1:
            d.update(get(r, DEVICE_COM))
        elif kind == 2:
            d.update(get(r, DEVICE_NET))
        p['devices'].append(d)
    p['settings'] = get(r, SETTINGS)
    for section, fields in (('users', USER), ('conditions', CONDITION)):
        for _ in range(r.i32()):
            p[section].append(get(r, fields))
    for _ in range(r.i32()):
        t = get(r, TAG_HEAD)
        t['value'] = get_value(r)
        t.update(get(r, TAG_TAIL))
        p['tags'].append(t)
    p['settings'].update(get(r, STATION))
    if r.pos != len(data):
        raise ValueError('%d bytes left after the project' % (len(data) - r.pos))
    return p


def pbkdf2_field(password, salt, iterations=1000):
    key = hashlib.pbkdf2_hmac('sha256', password.encode('utf-8'), salt, iterations, 32)
    return 'pbkdf2-sha256$%d$%s$%s' % (iterations, base64.b64encode(salt).decode(),
                                       base64.b64encode(key).decode())


def reference_project():
    """Every field a value of its own, so a field read in the wrong place shows."""
    def settings():
        s = {}
        n = 0
        for key, kind in SETTINGS + STATION:
            n += 1
            s[key] = {'i': 1000 + n, 'b': n % 2 == 0, 't': 'set-%s' % key,
                      'c': [1, 0xFFFF, 0x1111 * (n % 15), 0x0101 * n, 257 * 3, 0]}[kind]
        s['textB'] = NULL                     # a null text ...
        s['textC'] = ''                       # ... is not an empty one
        s['pageBack'] = [1, 0xFFFF, 0xD9D9, 0xD9D9, 0xD9D9, 0]
        s['second'] = [0, 0xFFFF, 0, 0, 0, 0]     # invalid colour
        s['startPages'] = 'Main.pvg|Alarms.pvg|'
        s['author'] = 'Ünïcode ✓ author'
        return s

    def device(kind, n):
        d = {'kind': kind}
        extra = {0: [], 1: DEVICE_COM, 2: DEVICE_NET}[kind]
        for i, (key, t) in enumerate(DEVICE_BASE + extra):
            d[key] = {'i': 100 * n + i, 'b': True, 't': 'dev%d-%s' % (n, key),
                      'd': 1.5}[t]
        d['name'] = ['MODBUSRTU_1', 'MODBUSTCP_2', 'S7_3'][n - 1]
        d['text2'] = NULL
        return d

    def tag(n, value):
        t = {}
        for i, (key, kind) in enumerate(TAG_HEAD + TAG_TAIL):
            t[key] = {'i': 10 * n + i, 'b': (n + i) % 2 == 1, 't': 'tag%d-%s' % (n, key),
                      'd': n + i / 4.0}[kind]
        t['name'] = t['tagName']              # the name copy equals item 4 in a stored file
        t['connectDB'] = 'localhost'
        t['id'] = 30000 + n
        t['value'] = value
        return t

    users = []
    for n, (name, password) in enumerate([('Op', 'op-secret'), ('Admin', '')], 1):
        u = {key: ({'i': 20 * n + i, 't': 'user%d-%s' % (n, key)}[kind])
             for i, (key, kind) in enumerate(USER)}
        u['format'] = 4
        u['name'] = name
        u['password'] = pbkdf2_field(password, bytes(range(n, n + 16))) if password else ''
        users.append(u)
    u = users[1]
    u['fullName'] = NULL

    conditions = []
    for n in (1, 2):
        conditions.append({'format': 1, 'expression': 'Tag%d > %d' % (n, n), 'type': n - 1,
                           'result': 'res%d' % n if n == 1 else '', 'action': 'Act%d = 1' % n})

    tags = [tag(1, {'kind': 4, 'value': 2.75}), tag(2, {'kind': 1, 'value': 'txt'}),
            tag(3, {'kind': 1, 'value': None}), tag(4, {'kind': 3, 'value': 0.5}),
            tag(5, {'kind': 0, 'value': 1}), tag(6, {'kind': 2, 'value': -7}),
            tag(7, {'kind': 7})]
    for key, kind in TAG_HEAD[:13]:
        if kind == 't':
            tags[2][key] = NULL               # tag 3: a fresh tag's null texts
    tags[2]['name'] = NULL
    return {'devices': [device(1, 1), device(2, 2), device(0, 3)],
            'settings': settings(), 'users': users, 'conditions': conditions, 'tags': tags}


def verify(field, password):
    scheme, iterations, salt, key = field.split('$')
    derived = hashlib.pbkdf2_hmac('sha256', password.encode('utf-8'), base64.b64decode(salt),
                                  int(iterations), len(base64.b64decode(key)))
    return scheme == 'pbkdf2-sha256' and derived == base64.b64decode(key)


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ''
    if command == 'verify' and len(sys.argv) == 4:
        print('ok' if verify(sys.argv[2], sys.argv[3]) else 'bad')
        return
    if len(sys.argv) != 3 or command not in ('write', 'read', 'legacy'):
        sys.exit(__doc__)
    if command in ('write', 'legacy'):
        project = reference_project()
        if command == 'legacy':
            project['users'][0]['password'] = 'op-secret'
        with open(sys.argv[2], 'wb') as f:
            f.write(write_project(project))
        json.dump(project, sys.stdout, ensure_ascii=False, sort_keys=True)
    else:
        with open(sys.argv[2], 'rb') as f:
            json.dump(read_project(f.read()), sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == '__main__':
    main()
