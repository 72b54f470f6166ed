#!/usr/bin/python3
"""Reference results for the polygon clipping and simplification tests.

Reads a JSON list of cases on stdin and writes a JSON object keyed by case id.
Every geometric result comes from shapely; the curve cases sample the cubic
segments densely and let shapely measure the area.
"""
import json
import sys

from shapely.geometry import LineString, Polygon, box


def coords_of(geom):
    """Vertex rings of a (multi) polygon or (multi) line result."""
    if geom.is_empty:
        return []
    parts = getattr(geom, "geoms", [geom])
    rings = []
    for part in parts:
        if part.geom_type == "Polygon":
            rings.append([list(c) for c in part.exterior.coords])
            rings.extend([list(c) for c in r.coords] for r in part.interiors)
        elif part.geom_type in ("LineString", "LinearRing"):
            rings.append([list(c) for c in part.coords])
        elif part.geom_type == "Point":
            rings.append([list(part.coords[0])])
    return rings


def clip_box(rect):
    left, top, right, bottom = rect
    return box(min(left, right), min(top, bottom), max(left, right), max(top, bottom))


def bezier_outline(points, flags, samples=400):
    """Closed outline with every control-flagged pair sampled densely."""
    out = []
    i = 0
    n = len(points)
    while i < n:
        if i + 3 < n and flags[i] != 2 and flags[i + 1] == 2 and flags[i + 2] == 2 and flags[i + 3] != 2:
            p0, p1, p2, p3 = points[i:i + 4]
            for k in range(samples):
                t = k / samples
                u = 1 - t
                out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
            i += 3
        else:
            out.append(tuple(points[i]))
            i += 1
    return Polygon(out)


def main():
    cases = json.load(sys.stdin)
    results = {}
    for case in cases:
        kind = case["kind"]
        pts = [tuple(p) for p in case["points"]]
        if kind == "clip-polygon":
            geom = Polygon(pts).intersection(clip_box(case["rect"]))
            results[case["id"]] = {"area": geom.area, "rings": coords_of(geom)}
        elif kind == "clip-polyline":
            geom = LineString(pts).intersection(clip_box(case["rect"]))
            results[case["id"]] = {"length": geom.length, "rings": coords_of(geom)}
        elif kind == "simplify":
            poly = Polygon(pts)
            geom = poly.simplify(0, preserve_topology=False)
            results[case["id"]] = {"area": poly.area, "rings": coords_of(geom)}
        elif kind == "curve":
            geom = bezier_outline(pts, case["flags"])
            results[case["id"]] = {"area": geom.area, "length": geom.length, "rings": []}
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
