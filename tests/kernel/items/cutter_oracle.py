#!/usr/bin/python3
"""Reference results for the polygon cutter tests.

Reads a JSON list of cases on stdin: two operands given as lists of outlines
(screen coordinates, y down) and an operation. Outlines of one operand are
combined even-odd, so an outline inside another is a hole. Writes a JSON
object keyed by case id with the area of the result and its number of rings
(exteriors and holes), all computed by shapely.
"""
import json
import sys

from shapely.geometry import Polygon
from shapely.validation import make_valid


def operand(rings):
    geom = Polygon()
    for ring in rings:
        geom = geom.symmetric_difference(make_valid(Polygon(ring)))
    return geom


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
