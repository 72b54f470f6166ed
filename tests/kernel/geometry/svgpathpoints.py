#!/usr/bin/python3
"""Parses SVG path data with svgelements and prints what it found.

One line per subpath: the segment letters (M, L, C, Z) followed by the points
in the order they stand in the data (a cubic gives its two control points and
its end point). Coordinates are printed as integers when they are integral.
"""
import sys

from svgelements import Close, CubicBezier, Line, Move, Path


def num(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def main():
    data = sys.stdin.read()
    subpaths = []
    for seg in Path(data):
        if isinstance(seg, Move):
            subpaths.append(["M", [seg.end]])
        elif isinstance(seg, Line):
            subpaths[-1][0] += "L"
            subpaths[-1][1].append(seg.end)
        elif isinstance(seg, CubicBezier):
            subpaths[-1][0] += "C"
            subpaths[-1][1] += [seg.control1, seg.control2, seg.end]
        elif isinstance(seg, Close):
            subpaths[-1][0] += "Z"
        else:
            raise SystemExit("unexpected segment " + type(seg).__name__)
    for kinds, points in subpaths:
        print(kinds + " " + " ".join(num(p.x) + " " + num(p.y) for p in points))


if __name__ == "__main__":
    main()
