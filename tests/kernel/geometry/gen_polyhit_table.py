#!/usr/bin/python3
"""Writes polyhit_table.txt: whether outlines touch rectangles, by shapely,
for the hit calculation of tst_gvdrawhelpergeometry.

Each line: kind, the rectangle (left top right bottom), the hit (1 or 0),
then the points.
  seg   l t r b hit  ax ay bx by          an open two-point line
  poly  l t r b hit  x y x y ...          a closed simple polygon
Cases that only graze the rectangle (closer than a unit without reaching a
unit inside) are left out: whole-unit crossings may decide them either way.
Run with Debian's /usr/bin/python3 (python3-shapely).
"""
import math
import random

from shapely.geometry import LineString, Polygon, box

random.seed(20261217)


def rect():
    l, t = random.randint(-50, 40), random.randint(-50, 40)
    return l, t, l + random.randint(2, 40), t + random.randint(2, 40)


def clear_answer(geom, r):
    outer = box(*r)
    inner = box(r[0] + 1, r[1] + 1, r[2] - 1, r[3] - 1)
    if geom.intersects(inner):
        return 1
    if geom.distance(outer) >= 1:
        return 0
    return None


def star():
    cx, cy = random.randint(-40, 40), random.randint(-40, 40)
    n = random.randint(3, 9)
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    pts = []
    for a in angles:
        rad = random.uniform(5, 60)
        pts.append((round(cx + rad * math.cos(a)), round(cy + rad * math.sin(a))))
    return pts


lines = []
counts = {"seg": [0, 0], "poly": [0, 0]}
while min(min(c) for c in counts.values()) < 100:
    r = rect()
    if random.random() < 0.5:
        a = [random.randint(-80, 80) for _ in range(4)]
        geom = LineString([(a[0], a[1]), (a[2], a[3])])
        kind, pts = "seg", a
    else:
        p = star()
        geom = Polygon(p)
        if not geom.is_valid or geom.area == 0:
            continue
        kind, pts = "poly", [v for xy in p for v in xy]
    hit = clear_answer(geom, r)
    if hit is None or counts[kind][hit] >= 100:
        continue
    counts[kind][hit] += 1
    lines.append(" ".join(str(v) for v in [kind, *r, hit, *pts]))

with open("polyhit_table.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
