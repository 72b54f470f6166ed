#!/usr/bin/python3
"""Reference answers for the bezier polygon additions.

Reads one JSON array of cases on stdin and writes one JSON object with an
answer per case id:
  arc      elliptic arc as cubic segments, computed from the written rules
  flags    point flags of the point-array constructor
  hermite  smoothing points from scipy's CubicHermiteSpline with
           Catmull-Rom tangents, before truncation
  nearest  nearest point of a polyline from shapely
  kappa    the quarter-circle constant 4 (sqrt 2 - 1) / 3
"""
import json
import math
import sys

import numpy as np
from scipy.interpolate import CubicHermiteSpline
from shapely.geometry import LineString, Point
from shapely.ops import nearest_points

EMPTY = -32767
KAPPA = 0.5522847498


def rnd(v):
    """Half away from zero."""
    return int(math.floor(v + 0.5)) if v > 0 else -int(math.floor(0.5 - v))


def cdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def arc(rect, start, sweep):
    left, top, right, bottom = rect
    if right == EMPTY or bottom == EMPTY:
        return {"start": [0, 0], "points": []}
    if start == 0 and sweep >= 360:
        rx = cdiv(right - left, 2)
        ry = cdiv(bottom - top, 2)
        cx, cy = left + rx, top + ry
        kx, ky = KAPPA * rx, KAPPA * ry
        pts = [(right, rnd(cy + ky)), (rnd(cx + kx), bottom), (cx, bottom),
               (rnd(cx - kx), bottom), (left, rnd(cy + ky)), (left, cy),
               (left, rnd(cy - ky)), (rnd(cx - kx), top), (cx, top),
               (rnd(cx + kx), top), (right, rnd(cy - ky)), (right, cy)]
        return {"start": [right, cy], "points": [list(p) for p in pts]}
    rx = (float(right) - left) / 2.0
    ry = (float(bottom) - top) / 2.0
    cx = cdiv(left + right, 2)
    cy = cdiv(top + bottom, 2)
    sw = max(-360, min(360, sweep))
    d2r = math.pi / 180.0

    def point_at(deg):
        a = deg * d2r
        return (cx + rnd(rx * math.cos(a)), cy + rnd(-ry * math.sin(a)))

    p_start = point_at(float(start))
    if sw == 0:
        return {"start": list(p_start), "points": []}
    n = math.ceil(abs(sw) / 90.0)
    s = float(sw) / n
    sigma = 1.0 if sw > 0 else -1.0
    k = KAPPA * math.trunc(abs(s)) / 90.0

    def along(frm, deg, direction):
        a = deg * d2r
        tx = rnd(sigma * (-rx * math.sin(a)))
        ty = rnd(sigma * (-ry * math.cos(a)))
        length = math.sqrt(float(tx) * tx + float(ty) * ty)
        if length == 0.0:
            return frm
        dist = rnd(k * length)
        return (rnd(frm[0] + direction * dist * tx / length),
                rnd(frm[1] + direction * dist * ty / length))

    out = []
    for i in range(n):
        a0 = start + i * s
        a1 = a0 + s
        p0, p3 = point_at(a0), point_at(a1)
        out += [along(p0, a0, 1.0), along(p3, a1, -1.0), p3]
    return {"start": list(p_start), "points": [list(p) for p in out]}


def flags(points, bezier, close):
    count = len(points)
    pts = [tuple(p) for p in points]
    fl = [0] * count
    repeat = not bezier or close
    if bezier:
        m = (count - 1) // 3
        for k in range(m):
            fl[3 * k] = 3
            fl[3 * k + 1] = 2
            fl[3 * k + 2] = 2
        if not close:
            fl[0] = 0
    if repeat and pts[0] != pts[-1]:
        pts.append(pts[0])
        fl.append(0)
    return {"points": [list(p) for p in pts], "flags": fl}


def hermite(points):
    p = np.array(points, dtype=float)
    n = len(p)
    if n == 2:
        return {"points": p.tolist()}
    tangents = np.empty_like(p)
    tangents[0] = p[1] - p[0]
    tangents[-1] = p[-1] - p[-2]
    tangents[1:-1] = (p[2:] - p[:-2]) / 2.0
    x = np.arange(n, dtype=float)
    spline = CubicHermiteSpline(x, p, tangents, axis=0)
    ts = [i + j / 11.0 for i in range(n - 1) for j in range(11)] + [n - 1.0]
    return {"points": spline(np.array(ts)).tolist()}


def nearest(polyline, point):
    if len(polyline) == 1:
        return {"point": list(polyline[0])}
    line = LineString(polyline)
    on_line, _ = nearest_points(line, Point(point))
    return {"point": [on_line.x, on_line.y]}


def main():
    answers = {}
    for case in json.load(sys.stdin):
        kind = case["kind"]
        if kind == "arc":
            answers[case["id"]] = arc(case["rect"], case["start"], case["sweep"])
        elif kind == "flags":
            answers[case["id"]] = flags(case["points"], case["bezier"], case["close"])
        elif kind == "hermite":
            answers[case["id"]] = hermite(case["points"])
        elif kind == "nearest":
            answers[case["id"]] = nearest(case["polyline"], case["point"])
        elif kind == "kappa":
            answers[case["id"]] = {"value": 4.0 * (math.sqrt(2.0) - 1.0) / 3.0}
        else:
            raise SystemExit("unknown case kind: " + kind)
    json.dump(answers, sys.stdout)


if __name__ == "__main__":
    main()
