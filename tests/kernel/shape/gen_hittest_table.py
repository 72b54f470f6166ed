#!/usr/bin/python3
"""Writes hittest_table.txt: hit tests of points and rectangles against
outlines, answered by shapely, for tst_gvpolyhit.

Each line: kind, the query, the answer, then the outline as a ring count
followed by each ring's point count and points.
  pt     x y       where  rings...   one closed ring: 0 outside, 1 inside,
                                     2 on the outline
  ptpoly x y       hit    rings...   even-odd over closed rings, always a hit
                                     on any ring's outline
  rpoly  l t r b   hit    rings...   rectangle against the closed rings'
                                     even-odd area and their outlines
  rline  l t r b   hit    rings...   rectangle against open polylines
Cases closer than one unit to an outline without touching it are left out:
crossings are whole units, so they may be decided either way.
Run with Debian's /usr/bin/python3 (python3-shapely).
"""
import math
import random
from functools import reduce

from shapely.geometry import LinearRing, LineString, Point, Polygon, box
from shapely.ops import unary_union

random.seed(20261217)
SPAN = 100


def star():
    cx, cy = random.randint(-60, 60), random.randint(-60, 60)
    n = random.randint(3, 9)
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    pts = []
    for a in angles:
        rad = random.uniform(8, 70)
        p = (round(cx + rad * math.cos(a)), round(cy + rad * math.sin(a)))
        if not pts or p != pts[-1]:
            pts.append(p)
    return pts


def rectilinear():
    # A rectangle with a notch: horizontal and vertical edges only.
    l, t = random.randint(-90, 40), random.randint(-90, 40)
    r, b = l + random.randint(10, 60), t + random.randint(10, 60)
    nx, ny = random.randint(l + 1, r - 1), random.randint(t + 1, b - 1)
    if random.random() < 0.5:
        return [(l, t), (r, t), (r, b), (l, b)]
    return [(l, t), (r, t), (r, ny), (nx, ny), (nx, b), (l, b)]


def ring():
    while True:
        pts = rectilinear() if random.random() < 0.3 else star()
        if len(pts) >= 3 and Polygon(pts).is_valid and Polygon(pts).area > 0:
            return pts


def rings(count):
    return [ring() for _ in range(count)]


def polyline():
    return [(random.randint(-SPAN, SPAN), random.randint(-SPAN, SPAN)) for _ in range(random.randint(2, 6))]


def lattice_point_on(rs):
    pts = random.choice(rs)
    i = random.randrange(len(pts))
    a, b = pts[i], pts[(i + 1) % len(pts)]
    dx, dy = b[0] - a[0], b[1] - a[1]
    g = math.gcd(dx, dy) or 1
    k = random.randint(0, g)
    return a[0] + k * dx // g, a[1] + k * dy // g


def query_point(rs):
    if random.random() < 0.25:
        return lattice_point_on(rs)
    return random.randint(-SPAN, SPAN), random.randint(-SPAN, SPAN)


def query_rect(rs):
    w, h = random.randint(0, 30), random.randint(0, 30)
    if random.random() < 0.3:
        # A corner or side on the outline.
        x, y = lattice_point_on(rs)
        l = x - random.choice([0, w])
        t = y - random.choice([0, h, random.randint(0, h)])
        return l, t, l + w, t + h
    l, t = random.randint(-SPAN, SPAN), random.randint(-SPAN, SPAN)
    return l, t, l + w, t + h


def rect_geom(r):
    if r[0] != r[2] and r[1] != r[3]:
        return box(*r)
    if r[0] != r[2] or r[1] != r[3]:
        return LineString([(r[0], r[1]), (r[2], r[3])])
    return Point(r[0], r[1])


def flat(rs):
    out = [len(rs)]
    for pts in rs:
        out.append(len(pts))
        for p in pts:
            out.extend(p)
    return out


def grazes(query, boundary):
    d = query.distance(boundary)
    return 0 < d < 1


lines = []


def emit(kind, query, answer, rs):
    lines.append(" ".join(str(v) for v in [kind, *query, answer, *flat(rs)]))


def fill(kind, per_answer, make):
    counts = {}
    while len(counts) < len(per_answer) or any(counts[a] < per_answer[a] for a in per_answer):
        case = make()
        if case is None:
            continue
        query, answer, rs = case
        if counts.get(answer, 0) >= per_answer[answer]:
            continue
        counts[answer] = counts.get(answer, 0) + 1
        emit(kind, query, answer, rs)


def make_pt():
    rs = rings(1)
    x, y = query_point(rs)
    p = Point(x, y)
    boundary = LinearRing(rs[0])
    if grazes(p, boundary):
        return None
    if boundary.distance(p) == 0:
        return (x, y), 2, rs
    return (x, y), 1 if Polygon(rs[0]).contains(p) else 0, rs


def make_ptpoly():
    rs = rings(random.randint(2, 4))
    x, y = query_point(rs)
    p = Point(x, y)
    boundary = unary_union([LinearRing(r) for r in rs])
    if grazes(p, boundary):
        return None
    if boundary.distance(p) == 0:
        return (x, y), 1, rs
    inside = sum(Polygon(r).contains(p) for r in rs) % 2
    return (x, y), inside, rs


def make_rpoly():
    rs = rings(random.randint(1, 3))
    r = query_rect(rs)
    q = rect_geom(r)
    boundary = unary_union([LinearRing(x) for x in rs])
    if grazes(q, boundary):
        return None
    area = reduce(lambda a, b: a.symmetric_difference(b), [Polygon(x) for x in rs])
    hit = q.intersects(boundary) or q.intersects(area)
    return r, int(hit), rs


def make_rline():
    rs = [polyline() for _ in range(random.randint(1, 3))]
    r = query_rect(rs)
    q = rect_geom(r)
    geom = unary_union([LineString(x) for x in rs])
    if grazes(q, geom):
        return None
    return r, int(q.intersects(geom)), rs


fill("pt", {0: 120, 1: 120, 2: 80}, make_pt)
fill("ptpoly", {0: 120, 1: 150}, make_ptpoly)
fill("rpoly", {0: 150, 1: 150}, make_rpoly)
fill("rline", {0: 150, 1: 150}, make_rline)

with open("hittest_table.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
