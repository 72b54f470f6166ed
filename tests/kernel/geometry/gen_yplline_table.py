#!/usr/bin/python3
"""Writes yplline_table.txt: segment facts computed by shapely, for tst_yplline.

Each line: kind, then integers of the segments, then the expected values.
  cross ax ay bx by  cx cy dx dy  hit x y     (hit 0 means no common point)
  near  ax ay bx by  px py  nx ny dist        (nearest point, unsigned distance)
Run with Debian's /usr/bin/python3 (python3-shapely).
"""
import random
from shapely.geometry import LineString, Point
from shapely.ops import nearest_points

random.seed(20261217)


def coord():
    return random.randint(-60, 60)


lines = []
while len([l for l in lines if l.startswith("cross")]) < 150:
    a = [coord() for _ in range(4)]
    b = [coord() for _ in range(4)]
    if random.random() < 0.2:
        # Shared end points and collinear touches are the delicate cases.
        b[0], b[1] = a[2], a[3]
    s1 = LineString([(a[0], a[1]), (a[2], a[3])])
    s2 = LineString([(b[0], b[1]), (b[2], b[3])])
    if s1.length == 0 or s2.length == 0:
        continue
    # Parallel segments are reported as not crossing even when they overlap.
    den = (a[3] - a[1]) * (b[0] - b[2]) - (a[2] - a[0]) * (b[1] - b[3])
    if den == 0:
        continue
    inter = s1.intersection(s2)
    if inter.is_empty:
        lines.append("cross %s %s 0 0 0" % (" ".join(map(str, a)), " ".join(map(str, b))))
    else:
        lines.append("cross %s %s 1 %.12f %.12f" % (" ".join(map(str, a)), " ".join(map(str, b)),
                                                    inter.x, inter.y))

for _ in range(150):
    a = [coord() for _ in range(4)]
    if a[0] == a[2] and a[1] == a[3]:
        continue
    p = (coord(), coord())
    seg = LineString([(a[0], a[1]), (a[2], a[3])])
    n = nearest_points(seg, Point(p))[0]
    lines.append("near %s %d %d %.12f %.12f %.12f" % (" ".join(map(str, a)), p[0], p[1], n.x, n.y,
                                                      seg.distance(Point(p))))

with open(__file__.replace("gen_yplline_table.py", "yplline_table.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
