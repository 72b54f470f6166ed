#!/usr/bin/python3
"""Independent reader and writer of the table model record.

    table_record.py decode FILE      prints the decoded record as JSON
    table_record.py shape FILE       the same for a table shape's own fields:
                                     table rectangle, model record, line flags
    table_record.py fixtures DIR     writes the hex fixtures record_v*.hex

Big-endian Qt data stream: int32, strings as a byte length (0xFFFFFFFF for
a null string) and UTF-16BE, doubles as IEEE 754 binary64.
"""
import json
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("record ends early at byte %d" % self.pos)
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def i32(self):
        return struct.unpack(">i", self.take(4))[0]

    def f64(self):
        return struct.unpack(">d", self.take(8))[0]

    def text(self):
        n = struct.unpack(">I", self.take(4))[0]
        if n == 0xFFFFFFFF:
            return ""
        return self.take(n).decode("utf-16-be")


def read_border(r):
    return {"width": r.i32(), "penWidth": r.i32(), "style": r.i32()}


def read_frame(r):
    f = {}
    for side in ("left", "right", "top", "bottom"):
        f[side] = read_border(r)
    f["rect"] = [r.i32() for _ in range(4)]
    f["values"] = [r.f64() for _ in range(4)]
    return f


def read_cell(r):
    c = {}
    c["version"] = v = r.i32()
    c["editMode"] = r.i32()
    c["text"] = r.text()
    for k in ("reserved3", "fillType", "hatch", "hAlign", "vAlign", "reserved4"):
        c[k] = r.i32()
    c["faceName"] = r.text()
    for k in ("pointSize", "height", "weight", "italic", "underline", "strikeOut", "reserved5"):
        c[k] = r.i32()
    c["choice"] = r.text()
    if v >= 2:
        c["reserved1"] = r.i32()
    if v >= 3:
        c["expression"] = r.i32()
    if v >= 4:
        c["reserved2"] = r.i32()
    if v >= 5:
        c["imageFile"] = r.text()
    c["string"] = r.text()
    c["value"] = r.f64()
    c["merged"] = r.i32()
    c["rowSpan"] = r.i32()
    c["colSpan"] = r.i32()
    if v >= 6:
        c["reservedString"] = r.text()
    if v >= 7:
        c["frame"] = read_frame(r)
    if v >= 8:
        c["diagonal"] = r.i32()
    if v >= 9:
        c["fill"] = r.i32()
        c["pattern"] = r.i32()
        c["font"] = r.i32()
    return c


def decode(data, r=None):
    r = r or Reader(data)
    rows, cols = r.i32(), r.i32()
    out = {"rows": rows, "columns": cols, "rowRecords": [], "columnRecords": [], "cells": []}
    for _ in range(rows):
        out["rowRecords"].append({"height": r.i32(), "optimal": r.i32(), "visible": r.i32(),
                                  "newPage": r.i32(), "name": r.text()})
    if cols > 0:
        for _ in range(cols):
            out["columnRecords"].append({"width": r.i32(), "optimal": r.i32(), "visible": r.i32(),
                                         "newPage": r.i32()})
        # column by column, each column top to bottom
        for col in range(cols):
            for row in range(rows):
                cell = read_cell(r)
                cell["col"], cell["row"] = col, row
                out["cells"].append(cell)
    out["bytes"] = r.pos
    return out


def decode_shape(data):
    r = Reader(data)
    rect = [r.i32() for _ in range(4)]
    model = decode(data, r)
    out = {"tableRect": rect, "model": model,
           "horizontalLines": r.i32(), "verticalLines": r.i32()}
    out["bytes"] = r.pos
    return out


def i32(v):
    return struct.pack(">i", v)


def text(s):
    if s is None:
        return struct.pack(">I", 0xFFFFFFFF)
    b = s.encode("utf-16-be")
    return struct.pack(">I", len(b)) + b


def f64(v):
    return struct.pack(">d", v)


def write_cell(version, col, row):
    """A cell of the given record version with values telling its place."""
    k = 10 * col + row
    b = i32(version) + i32(k % 2) + text("t%d%d" % (col, row))
    b += i32(3) + i32(1) + i32(k) + i32(2) + i32(0) + i32(1)
    b += text("Face%d" % k) + i32(8 + k) + i32(9 + k) + i32(700 if k % 2 else 400)
    b += i32(1) + i32(0) + i32(1) + i32(5 + k) + text("a;b%d" % k)
    if version >= 2:
        b += i32(20 + k)
    if version >= 3:
        b += i32(1)
    if version >= 4:
        b += i32(40 + k)
    if version >= 5:
        b += text("pic%d.png" % k)
    b += text("s%d" % k) + f64(k + 0.25) + i32(0) + i32(1) + i32(1)
    if version >= 6:
        b += text("r%d" % k)
    if version >= 7:
        for side in range(4):
            b += i32(side + 1) + i32(side + 2) + i32(side % 6)
        b += i32(k) + i32(k + 1) + i32(k + 2) + i32(k + 3)
        b += f64(0.5) + f64(-1.5) + f64(k) + f64(2.0 ** -3)
    if version >= 8:
        b += i32(k % 2)
    if version >= 9:
        b += i32(0x102030 + k) + i32(0x405060 + k) + i32(0x708090 + k)
    return b


def write_model(version):
    rows, cols = 3, 2
    b = i32(rows) + i32(cols)
    for row in range(rows):
        b += i32(20 + row) + i32(row % 2) + i32(1) + i32(0) + text("row%d" % row if row else None)
    for col in range(cols):
        b += i32(40 + col) + i32(0) + i32(1) + i32(col)
    for col in range(cols):
        for row in range(rows):
            b += write_cell(version, col, row)
    return b


def main(argv):
    if len(argv) == 3 and argv[1] == "decode":
        with open(argv[2], "rb") as f:
            data = f.read()
        json.dump(decode(data), sys.stdout)
        return 0
    if len(argv) == 3 and argv[1] == "shape":
        with open(argv[2], "rb") as f:
            data = f.read()
        json.dump(decode_shape(data), sys.stdout)
        return 0
    if len(argv) == 3 and argv[1] == "fixtures":
        for v in (1, 6, 7, 8, 9):
            with open("%s/record_v%d.hex" % (argv[2], v), "w") as f:
                h = write_model(v).hex()
                for i in range(0, len(h), 64):
                    f.write(h[i:i + 64] + "\n")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
