#!/usr/bin/python3
"""The peer of bench_cutter: runs the same union, difference and intersection
cases with shapely (GEOS) and reports, per case id, the best time in ms, the
area and the number of rings of the result.

Reads a JSON list of cases on stdin: {"id", "op", "a": outlines, "b": outlines,
"reps"}; each operand is the union of its outlines.
"""
import json
import sys
import time

from shapely.geometry import Polygon
from shapely.ops import unary_union


def ring_count(geom):
    count = 0
    for part in getattr(geom, "geoms", [geom]):
        if part.geom_type == "Polygon" and part.area > 1e-9:
            count += 1 + len(part.interiors)
    return count


def run(case, a, b):
    op = case["op"]
    if op == "union":
        return unary_union(a + b)
    ua, ub = unary_union(a), unary_union(b)
    return ua.intersection(ub) if op == "intersection" else ua.difference(ub)


def main():
    out = {}
    for case in json.load(sys.stdin):
        best = None
        # Only the operation is timed, as on the other side.
        a = [Polygon(r) for r in case["a"]]
        b = [Polygon(r) for r in case["b"]]
        for _ in range(max(1, case.get("reps", 3))):
            start = time.perf_counter()
            geom = run(case, a, b)
            ms = (time.perf_counter() - start) * 1000.0
            best = ms if best is None else min(best, ms)
        out[case["id"]] = {"ms": best, "area": geom.area, "rings": ring_count(geom)}
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
