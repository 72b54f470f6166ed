#!/usr/bin/python3
"""Reference results for the polygon cutter tests.

Reads a JSON list of cases on stdin: two operands given as lists of outlines
(screen coordinates, y down) and an operation. An outline of an operand that
lies inside an odd number of its others is a hole; the rest are joined. With
"shapes" set, every outline is a shape of its own and an operand is the union
of its outlines. Nesting
is decided on the whole areas, so outlines that touch (share edges or corners)
are judged by where they lie, not by where they start. Writes a JSON
object keyed by case id with the area of the result and its number of rings
(exteriors and holes), all computed by shapely.
"""
import json
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union
from shapely.validation import make_valid


def operand(rings):
    """Outlines inside an odd number of others are holes; the rest add up.

    An outline lies inside another when the other's area covers its area;
    touching the other's outline from inside still counts. The outlines of
    one operand never cross each other.
    """
    polys = [make_valid(Polygon(ring)) for ring in rings]
    depths = [sum(1 for j, other in enumerate(polys) if j != i and other.covers(poly))
              for i, poly in enumerate(polys)]
    # Outermost first, so that an island in a hole is added after the hole is cut.
    area = Polygon()
    for depth, poly in sorted(zip(depths, polys), key=lambda item: item[0]):
        area = area.difference(poly) if depth % 2 else area.union(poly)
    return area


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
        if case.get("shapes"):
            a = unary_union([Polygon(ring) for ring in case["a"]])
            b = unary_union([Polygon(ring) for ring in case["b"]])
        else:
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
