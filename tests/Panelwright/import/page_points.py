#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints, as JSON, where the top-level
lines, circles, polyline vertices and plain texts land on a page: one
drawing unit is option page units, the drawing's top-left
corner (from the header's extents) is the page origin and y grows down.

    /usr/bin/python3 page_points.py drawing.dxf option
"""
import json
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    s = float(sys.argv[2])
    # The header's unset extents (+-1e20) count as +-1, as the reader
    # takes them; the box spans both corners.
    def clamp(v):
        return 1.0 if v >= 1e20 else -1.0 if v <= -1e20 else v
    def corner(name):
        v = [clamp(c) for c in doc.header[name]]
        return v + [0.0] * (3 - len(v))
    a = corner("$EXTMIN")
    b = corner("$EXTMAX")
    lo = [min(a[i], b[i]) for i in range(3)]
    hi = [max(a[i], b[i]) for i in range(3)]

    def page(v):
        # int() truncates toward zero, as the page coordinates are made.
        return [int(s * (v[0] - lo[0]) + 0.5), int(s * (hi[1] - v[1]) + 0.5)]

    items = []
    for e in doc.modelspace():
        kind = e.dxftype()
        if e.dxf.hasattr("extrusion") and tuple(e.dxf.extrusion) != (0, 0, 1):
            continue
        if kind == "LINE":
            items.append({"kind": "line", "points": [page(e.dxf.start), page(e.dxf.end)]})
        elif kind == "CIRCLE":
            c = e.dxf.center
            items.append({"kind": "circle", "centre": [s * (c[0] - lo[0]), s * (hi[1] - c[1])],
                          "radius": s * e.dxf.radius})
        elif kind == "POLYLINE" and e.is_2d_polyline:
            items.append({"kind": "poly", "points": [page(v.dxf.location) for v in e.vertices]})
        elif kind == "LWPOLYLINE":
            items.append({"kind": "poly", "points": [page(p) for p in e.get_points("xy")]})
        elif kind == "TEXT" and e.dxf.rotation == 0 and e.dxf.halign == 0 and e.dxf.valign == 0:
            items.append({"kind": "text", "insert": page(e.dxf.insert), "text": e.dxf.text})
    json.dump({"items": items}, sys.stdout)


if __name__ == "__main__":
    main()
