#!/usr/bin/python3
"""Decodes a chart value table's stream form with struct alone.

Reads the bytes on stdin: int16 column and row counts, column-major
float64 values, five titles, the column and row texts (Qt strings: a
big-endian uint32 byte length, 0xFFFFFFFF for a null string, then UTF-16BE),
int16 format setting, int32 column and row translations and the int32
translation state. Prints the fields as JSON, the values' bit patterns in
hexadecimal, and whether encoding the fields again gives the same bytes.
"""
import json
import struct
import sys

data = sys.stdin.buffer.read()
pos = 0


def take(fmt):
    global pos
    v = struct.unpack_from(">" + fmt, data, pos)
    pos += struct.calcsize(">" + fmt)
    return v[0]


def qstring():
    global pos
    n = take("I")
    if n == 0xFFFFFFFF:
        return None
    s = data[pos:pos + n].decode("utf-16-be")
    pos += n
    return s


def put_qstring(s):
    if s is None:
        return struct.pack(">I", 0xFFFFFFFF)
    b = s.encode("utf-16-be")
    return struct.pack(">I", len(b)) + b


cols = take("h")
rows = take("h")
values = [take("d") for _ in range(cols * rows)]
titles = [qstring() for _ in range(5)]
col_texts = [qstring() for _ in range(cols)]
row_texts = [qstring() for _ in range(rows)]
fmt = take("h")
col_trans = [take("i") for _ in range(cols)]
row_trans = [take("i") for _ in range(rows)]
state = take("i")

out = struct.pack(">hh", cols, rows)
out += b"".join(struct.pack(">d", v) for v in values)
out += b"".join(put_qstring(s) for s in titles + col_texts + row_texts)
out += struct.pack(">h", fmt)
out += b"".join(struct.pack(">i", e) for e in col_trans + row_trans)
out += struct.pack(">i", state)

print(json.dumps({
    "cols": cols, "rows": rows,
    "bits": ["%016x" % struct.unpack(">Q", struct.pack(">d", v))[0] for v in values],
    "values": values, "titles": titles, "colTexts": col_texts, "rowTexts": row_texts,
    "format": fmt, "colTrans": col_trans, "rowTrans": row_trans, "state": state,
    "consumedAll": pos == len(data), "sameBytes": out == data,
}))
