#!/usr/bin/python3
"""Writes dxf_small.dxf: the writer's header followed by a line, a circle
and a rectangle, and the end of the file, spelled out from the record
tables of the DXF writer rather than produced by it.

Doubles are written like C's %g (six significant digits), records as a
group code and a value on two CRLF-ended lines, without a line break after
the final EOF.
"""
import os

H = [(999, "Orvane"),
     (0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1006"),
     (9, "$INSBASE"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
     (9, "$EXTMIN"), (10, "0.0"), (20, "0.0"),
     (9, "$EXTMAX"), (10, "4000.0"), (20, "4000.0"),
     (9, "$LIMMIN"), (10, "0.0"), (20, "0.0"),
     (9, "$LIMMAX"), (10, "4000.0"), (20, "4000.0"),
     (0, "ENDSEC"),
     (0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "VPORT"), (70, 1),
     (0, "VPORT"), (2, "*ACTIVE"), (70, 0),
     (10, 0.0), (20, 0.0), (11, 1.0), (21, 1.0), (12, 2000), (22, 1350), (13, 0.0), (23, 0.0),
     (14, 1.0), (24, 1.0), (15, 0.0), (25, 0.0), (16, 0.0), (26, 0.0), (36, 1.0), (17, 0.0),
     (27, 0.0), (37, 0.0), (40, 2732.5), (41, 2.558), (42, 50.0), (43, 0.0), (44, 0.0),
     (50, 0.0), (51, 0.0), (71, 0), (72, 100), (73, 1), (74, 1), (75, 0), (76, 0), (77, 0), (78, 0),
     (0, "ENDTAB"),
     (0, "TABLE"), (2, "LTYPE"), (70, 1), (0, "LTYPE"), (2, "CONTINUOUS"), (70, 64),
     (3, "Solid Line"), (72, 65), (73, 0), (40, 0.0), (0, "ENDTAB"), (0, "ENDSEC"),
     (0, "SECTION"), (2, "BLOCKS"), (0, "ENDSEC"),
     (0, "SECTION"), (2, "ENTITIES")]


def value(v):
    if isinstance(v, float):
        return "%g" % v
    return str(v)


def entity(kind, colour, *rest):
    return [(0, kind), (8, 0), (62, colour)] + list(rest)


# drawLine(QLineF(10, 20, 30, 40), 1) at scale 1
line = entity("LINE", 1, (10, 10.0), (20, 2680.0), (30, 0.0), (11, 30.0), (21, 2660.0), (31, 0.0))
# drawCircle(radius 5, x 1.5, y 2, colour 3)
circle = entity("CIRCLE", 3, (10, 1.5), (20, 2.0), (30, 0.0), (40, 5.0))
# drawRectangle(QRectF(0, 0, 10, 10), 7) at scale 1
rect = [(0, "POLYLINE"), (8, 0), (62, 7), (66, 1), (70, 8), (10, 0.0), (20, 0.0), (30, 0.0)]
for x, y in [(0, 0), (10, 0), (10, 10), (0, 10), (0, 0)]:
    rect += [(0, "VERTEX"), (8, 0), (70, 32), (10, float(x)), (20, 2700.0 - y), (30, 0.0)]
rect += [(0, "SEQEND"), (8, 0)]

records = H + line + circle + rect + [(0, "ENDSEC")]
text = "".join("%d\r\n%s\r\n" % (c, value(v)) for c, v in records) + "0\r\nEOF"
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "dxf_small.dxf"), "wb") as f:
    f.write(text.encode("ascii"))
