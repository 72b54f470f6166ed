#!/usr/bin/python3
"""Checks point arrays read from SVG path data against svgelements.

Each input line is the path data, a tab, and the array's points as "x,y"
tokens, a marker point as "m". Lines, closes, cubics and quadratics must
match the reference segment for segment within 1e-9 (relative for large
coordinates); an arc must become ceil(|sweep| / (pi/2 + 0.001)) cubics that
start and end where the arc does and stay on the ellipse within the cubic
approximation's error. Prints "OK" or the first difference, one line each.
"""
import math
import sys

from svgelements import Arc, Close, CubicBezier, Line, Move, Path, QuadraticBezier


def close(a, b, scale):
    return abs(a - b) <= 1e-9 * max(1.0, scale)


def check(d, tokens):
    ours, markers, i = [], 0, 0
    while i + 4 <= len(tokens):
        group = tokens[i:i + 4]
        i += 4
        if group[0] == "m":
            markers += 1
            continue
        ours.append([complex(*map(float, t.split(","))) for t in group])
    path = Path(d)
    scale = max([abs(p) for seg in ours for p in seg] + [1.0])
    k = 0
    expected_markers, drawn, pending = 0, False, False

    def take():
        nonlocal k
        if k >= len(ours):
            raise ValueError("too few segments")
        k += 1
        return ours[k - 1]

    for seg in path:
        if isinstance(seg, Move):
            pending = drawn
            continue
        if isinstance(seg, (Line, Close)) and abs(complex(seg.end) - complex(seg.start)) == 0:
            continue
        if pending:
            expected_markers += 1
            pending = False
        drawn = True
        s, e = complex(seg.start), complex(seg.end)
        if isinstance(seg, (Line, Close)):
            want = [s, s, e, e]
        elif isinstance(seg, CubicBezier):
            want = [s, complex(seg.control1), e, complex(seg.control2)]
        elif isinstance(seg, QuadraticBezier):
            q = complex(seg.control)
            want = [s, (s + 2 * q) / 3, e, (2 * q + e) / 3]
        elif isinstance(seg, Arc):
            n = math.ceil(abs(seg.sweep / 1.5717963267948964))
            pieces = [take() for _ in range(n)]
            rot = float(seg.get_rotation())
            rx, ry, c = seg.rx, seg.ry, complex(seg.center)
            tol = 3e-4 * max(rx, ry) + 1e-9 * scale
            if not close(pieces[0][0], s, scale) or not close(pieces[-1][2], e, scale):
                return "arc ends %s %s against %s %s" % (pieces[0][0], pieces[-1][2], s, e)
            for p in pieces:
                for t in (0.0, 0.25, 0.5, 0.75, 1.0):
                    u = 1 - t
                    b = u ** 3 * p[0] + 3 * t * u * u * p[1] + 3 * t * t * u * p[3] + t ** 3 * p[2]
                    q = (b - c) * complex(math.cos(-rot), math.sin(-rot))
                    off = abs(math.hypot(q.real / rx, q.imag / ry) - 1) * max(rx, ry)
                    if off > tol:
                        return "arc point %s is %g off the ellipse" % (b, off)
            continue
        else:
            return "unexpected segment %s" % type(seg).__name__
        got = take()
        for a, b in zip(got, want):
            if not close(a, b, scale):
                return "segment %d: %s against %s" % (k - 1, got, want)
    if k != len(ours):
        return "%d segments, reference %d" % (len(ours), k)
    if markers != expected_markers:
        return "%d markers, reference %d" % (markers, expected_markers)
    return "OK"


for line in sys.stdin:
    line = line.rstrip("\n")
    if not line:
        continue
    d, _, pts = line.partition("\t")
    try:
        print(check(d, pts.split()))
    except Exception as exc:  # report, do not stop the other paths
        print("error: %s" % exc)
