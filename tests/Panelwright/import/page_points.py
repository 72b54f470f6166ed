#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints, as JSON, where the top-level
lines, circles, polyline vertices, ellipse outlines and plain texts land
on a page: one drawing unit is option page units, the drawing's top-left
corner (from the header's extents, or ezdxf's box around the entities
when the header gives none that span an area) is the page origin and y
grows down.

    /usr/bin/python3 page_points.py drawing.dxf option
"""
import json
import sys

import ezdxf
from ezdxf import bbox


def main():
    doc = ezdxf.readfile(sys.argv[1])
    s = float(sys.argv[2])
    # The header's extents count when they span an area with $EXTMIN below
    # $EXTMAX; otherwise (a point, a line, ezdxf's unset +-1e20) the box
    # ezdxf finds around the entities is the drawing's.
    def clamp(v):
        return 1.0 if v >= 1e20 else -1.0 if v <= -1e20 else v
    def corner(name):
        v = [clamp(c) for c in doc.header.get(name, (0.0, 0.0, 0.0))]
        return v + [0.0] * (3 - len(v))
    a = corner("$EXTMIN")
    b = corner("$EXTMAX")
    lo = [min(a[i], b[i]) for i in range(3)]
    hi = [max(a[i], b[i]) for i in range(3)]
    if any(a[i] > b[i] for i in range(3)) or not (hi[0] > lo[0] and hi[1] > lo[1]):
        found = bbox.extents(doc.modelspace())
        if found.has_data:
            lo, hi = list(found.extmin), list(found.extmax)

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
        elif kind == "ELLIPSE":
            # ezdxf's own flattening, within a hundredth of a drawing unit.
            items.append({"kind": "ellipse",
                          "points": [[s * (p[0] - lo[0]), s * (hi[1] - p[1])] for p in e.flattening(0.01)]})
        elif kind == "TEXT" and e.dxf.rotation == 0 and e.dxf.halign == 0 and e.dxf.valign == 0:
            items.append({"kind": "text", "insert": page(e.dxf.insert), "text": e.dxf.text})
    json.dump({"items": items}, sys.stdout)


if __name__ == "__main__":
    main()
