#!/usr/bin/python3
"""Writes gvprect_table.txt: rectangle facts computed by shapely, for tst_gvprect.

Rectangles have inclusive integer edges and may be reversed; shapely sees
the normalised box. Each line:
  rects  l t r b  l t r b  meets  il it ir ib  ul ut ur ub
         (meets: the closed boxes share a point; i*: bounds of their common
          part, u*: bounds of both; both from shapely)
  point  l t r b  x y  inside
Run with Debian's /usr/bin/python3 (python3-shapely).
"""
import random
from shapely.geometry import Point, box

random.seed(1217)


def rect():
    while True:
        r = [random.randint(-20, 20) for _ in range(4)]
        # Degenerate boxes are not valid shapely polygons.
        if r[0] != r[2] and r[1] != r[3]:
            break
    if random.random() < 0.6:
        r = [min(r[0], r[2]), min(r[1], r[3]), max(r[0], r[2]), max(r[1], r[3])]
    return r


def shape(r):
    return box(min(r[0], r[2]), min(r[1], r[3]), max(r[0], r[2]), max(r[1], r[3]))


out = []
for _ in range(300):
    a, b = rect(), rect()
    if random.random() < 0.3:
        # Shift b next to a so that touching edges and corners come up often.
        dx = max(a[0], a[2]) - min(b[0], b[2])
        b = [b[0] + dx, b[1], b[2] + dx, b[3]]
    sa, sb = shape(a), shape(b)
    meets = sa.intersects(sb)
    inter = [int(v) for v in sa.intersection(sb).bounds] if meets else [0, 0, 0, 0]
    union = [int(v) for v in sa.union(sb).bounds]
    out.append("rects %s %s %d %s %s" % (" ".join(map(str, a)), " ".join(map(str, b)), meets,
                                         " ".join(map(str, inter)), " ".join(map(str, union))))

for _ in range(200):
    r = rect()
    x, y = random.randint(-22, 22), random.randint(-22, 22)
    out.append("point %s %d %d %d" % (" ".join(map(str, r)), x, y, shape(r).covers(Point(x, y))))

with open(__file__.replace("gen_gvprect_table.py", "gvprect_table.txt"), "w") as f:
    f.write("\n".join(out) + "\n")
