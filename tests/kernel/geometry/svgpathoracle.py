#!/usr/bin/python3
"""Measures how far outlines read from SVG path data lie from svgelements.

Each input line is "<path data>\t<x y flag x y flag ...>", the points a
bezier polygon holds after reading the data (flag 2 marks control points,
two of them between two ordinary points make a cubic segment). For every
line the script prints the largest distance, in both directions, between
the polygon's outline and the outline svgelements reads from the same data.
Subpath jumps count as straight lines on both sides, as the polygon keeps
its subpaths in one point chain.
"""
import sys

import numpy as np
from svgelements import Close, Move, Path

STEPS = 64


def cubic(p0, p1, p2, p3):
    t = np.linspace(0.0, 1.0, STEPS + 1)[:, None]
    u = 1 - t
    return u ** 3 * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t ** 3 * p3


def theirs(data):
    pieces = []
    for seg in Path(data):
        if seg.start is None:
            continue
        if isinstance(seg, (Move, Close)):
            pieces.append(np.array([[seg.start.x, seg.start.y], [seg.end.x, seg.end.y]]))
        else:
            t = np.linspace(0.0, 1.0, STEPS + 1)
            pieces.append(np.array([[p.x, p.y] for p in (seg.point(v) for v in t)]))
    return pieces


def mine(fields):
    v = [float(f) for f in fields]
    pts = [np.array(v[i:i + 2]) for i in range(0, len(v), 3)]
    flags = [int(v[i + 2]) for i in range(0, len(v), 3)]
    pieces = []
    i = 0
    if len(pts) == 1:
        return [np.array([pts[0], pts[0]])]
    while i + 1 < len(pts):
        if i + 3 < len(pts) and flags[i + 1] == 2 and flags[i + 2] == 2:
            pieces.append(cubic(pts[i], pts[i + 1], pts[i + 2], pts[i + 3]))
            i += 3
        else:
            pieces.append(np.array([pts[i], pts[i + 1]]))
            i += 1
    return pieces


def segments(pieces):
    a = np.concatenate([p[:-1] for p in pieces])
    b = np.concatenate([p[1:] for p in pieces])
    return a, b


def samples(pieces):
    out = []
    for p in pieces:
        for k in range(len(p) - 1):
            out.append(p[k] + np.linspace(0.0, 1.0, 9)[:, None] * (p[k + 1] - p[k]))
    return np.concatenate(out)


def farthest(points, pieces):
    a, b = segments(pieces)
    d = b - a
    dd = np.maximum((d * d).sum(axis=1), 1e-300)
    w = points[:, None, :] - a[None, :, :]
    t = np.clip((w * d[None, :, :]).sum(axis=2) / dd[None, :], 0.0, 1.0)
    foot = a[None, :, :] + t[:, :, None] * d[None, :, :]
    dist = np.sqrt(((points[:, None, :] - foot) ** 2).sum(axis=2)).min(axis=1)
    return float(dist.max())


def main():
    for line in sys.stdin.read().splitlines():
        data, points = line.split("\t")
        a, b = mine(points.split()), theirs(data)
        print("%.4f" % max(farthest(samples(a), b), farthest(samples(b), a)))


if __name__ == "__main__":
    main()
