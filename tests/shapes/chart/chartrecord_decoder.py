#!/usr/bin/python3
"""Decodes a chart shape's own record with struct alone.

argv[1] is the length of the group record that starts the bytes on stdin;
the chart's fields follow it (big-endian Qt data stream: int16, int32,
float64, Qt strings as a uint32 byte length, 0xFFFFFFFF for null, then
UTF-16BE). A table flag of 1 is followed by the value table's form.
Prints the fields as JSON and whether encoding them again gives the same
bytes.
"""
import json
import struct
import sys

data = sys.stdin.buffer.read()
pos = int(sys.argv[1])
group = data[:pos]
out = [group]


def take(fmt):
    global pos
    v = struct.unpack_from(">" + fmt, data, pos)
    size = struct.calcsize(">" + fmt)
    out.append(struct.pack(">" + fmt, *v))
    pos += size
    return v if len(v) > 1 else v[0]


def qstring():
    global pos
    n = struct.unpack_from(">I", data, pos)[0]
    pos += 4
    if n == 0xFFFFFFFF:
        out.append(struct.pack(">I", n))
        return None
    s = data[pos:pos + n].decode("utf-16-be")
    pos += n
    b = s.encode("utf-16-be")
    out.append(struct.pack(">I", len(b)) + b)
    return s


f = {}
f["tableFlag"] = take("h")
if f["tableFlag"] == 1:
    cols = take("h")
    rows = take("h")
    t = {"cols": cols, "rows": rows}
    t["values"] = [take("d") for _ in range(cols * rows)]
    t["titles"] = [qstring() for _ in range(5)]
    t["colTexts"] = [qstring() for _ in range(cols)]
    t["rowTexts"] = [qstring() for _ in range(rows)]
    t["format"] = take("h")
    t["colTrans"] = [take("i") for _ in range(cols)]
    t["rowTrans"] = [take("i") for _ in range(rows)]
    t["state"] = take("i")
    f["table"] = t
f["setting31"] = take("i")
f["setting20"] = take("d")
f["style"] = take("h")
f["small"] = list(take("9h"))
f["const10"], f["const0"], f["net"] = take("iii")
f["chartArea"] = list(take("4i"))
f["pieHeight"] = take("i")
n = take("h")
f["pieOffsets"] = [take("i") for _ in range(max(n, 0))]
f["angles"] = list(take("3h"))
f["titles"] = []
for _ in range(5):
    shown = take("i")
    f["titles"].append([shown, qstring()])
f["axes"] = [list(take("4i")) for _ in range(3)]
f["dataDescr"] = take("h")
f["showSymbols"] = take("i")
f["switch"] = take("i")
f["setting21"] = take("d")
f["const16"] = take("i")
f["extraTexts"] = [qstring() for _ in range(4)]
f["setting24"] = take("d")
f["setting33"] = take("i")
f["const1"] = take("i")
f["settings34"] = list(take("4d"))
f["splineOrder"], f["splineResolution"], f["showLegend"] = take("iii")
f["setting22"] = take("d")
f["setting30"] = take("i")
f["buildSize"] = list(take("2i"))
f["layout"] = list(take("7h"))
f["descrWidths"] = list(take("2i"))
f["titlePoints"] = list(take("4i"))
f["lastChartArea"] = list(take("4i"))
f["points"] = list(take("8i"))
f["relative"] = take("h")
f["layoutFlags"] = list(take("6h"))
f["moved"] = list(take("5i"))
f["anchors"] = list(take("3h"))
f["barWidth"] = take("h")
f["colorSet"] = take("i")
f["lineRows"] = take("i")
f["settings112"] = list(take("3i"))
f["constMinus1"] = take("i")
f["bars"] = list(take("4i"))
f["areaMoved"] = take("i")
f["consumedAll"] = pos == len(data)
f["sameBytes"] = b"".join(out) == data
print(json.dumps(f))
