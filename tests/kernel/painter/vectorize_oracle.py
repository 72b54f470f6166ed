#!/usr/bin/python3
"""Reads outlines, one per line as "x y x y ...", the first the outer one and
the rest holes inside it, and prints with shapely: each ring's area and
whether it turns counter-clockwise in shapely's y-up sense, then the area of
the polygon with its holes and whether that polygon is valid."""
import sys

from shapely.geometry import LinearRing, Polygon

rings = []
with open(sys.argv[1]) as f:
    for line in f:
        v = [int(t) for t in line.split()]
        if len(v) >= 6:
            rings.append(list(zip(v[0::2], v[1::2])))
for r in rings:
    ring = LinearRing(r)
    print("%.3f %d" % (Polygon(r).area, 1 if ring.is_ccw else 0))
poly = Polygon(rings[0], rings[1:])
print("%.3f %d" % (poly.area, 1 if poly.is_valid else 0))
