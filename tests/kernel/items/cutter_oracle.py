#!/usr/bin/python3
"""Reference results for the polygon cutter tests.

Reads a JSON list of cases on stdin: two operands given as lists of outlines
(screen coordinates, y down) and an operation. An outline of an operand that
lies inside an odd number of its others is a hole; the rest are joined. Writes a JSON
object keyed by case id with the area of the result and its number of rings
(exteriors and holes), all computed by shapely.
"""
import json
import sys

from shapely.geometry import Point, Polygon
from shapely.validation import make_valid


def operand(rings):
    """Outlines inside an odd number of others are holes; the rest add up."""
    polys = [make_valid(Polygon(ring)) for ring in rings]
    solid = Polygon()
    holes = Polygon()
    for i, ring in enumerate(rings):
        depth = sum(1 for j, other in enumerate(polys) if j != i and other.contains(Point(ring[0])))
        if depth % 2:
            holes = holes.union(polys[i])
        else:
            solid = solid.union(polys[i])
    return solid.difference(holes)


def ring_count(geom):
    if geom.is_empty:
        return 0
    count = 0
    for part in getattr(geom, "geoms", [geom]):
        if part.geom_type == "Polygon" and part.area > 1e-9:
            count += 1 + len(part.interiors)
    return count


def main():
    results = {}
    for case in json.load(sys.stdin):
        a = operand(case["a"])
        b = operand(case["b"])
        op = case["op"]
        if op == "union":
            geom = a.union(b)
        elif op == "intersection":
            geom = a.intersection(b)
        elif op == "difference":
            geom = a.difference(b)
        else:
            raise ValueError(op)
        results[case["id"]] = {"area": geom.area, "rings": ring_count(geom)}
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
