"""Point vector operations by Python's math and rectangle touch tests by shapely.

Reads a JSON array of cases {"id", "op", ...} on stdin and writes
{"<id>": answer}. Coordinates round half away from zero.
"""
import json
import math
import sys

from shapely.geometry import Polygon, box


def round_away(v):
    return int(v + 0.5) if v > 0 else -int(0.5 - v)


def angle(x, y):
    if x == 0 and y == 0:
        return 0.0
    return math.atan2(y, x) % (2 * math.pi)


def rotate(x, y, a):
    length = math.hypot(x, y)
    base = angle(x, y)
    return [round_away(math.cos(base + a) * length), round_away(length * math.sin(base + a))]


answers = {}
for case in json.load(sys.stdin):
    op = case["op"]
    if op == "angle":
        answers[case["id"]] = angle(*case["p"])
    elif op == "angleTo":
        p, q = case["p"], case["q"]
        answers[case["id"]] = angle(q[0] - p[0], q[1] - p[1])
    elif op == "rotate":
        answers[case["id"]] = rotate(case["p"][0], case["p"][1], case["a"])
    elif op == "rotateAround":
        p, c = case["p"], case["c"]
        r = rotate(p[0] - c[0], p[1] - c[1], case["a"])
        answers[case["id"]] = [r[0] + c[0], r[1] + c[1]]
    elif op == "polar":
        length, a = case["length"], case["a"]
        answers[case["id"]] = [round_away(math.cos(a) * length), round_away(length * math.sin(a))]
    elif op == "dot":
        p, q = case["p"], case["q"]
        answers[case["id"]] = math.fsum([p[0] * q[0], p[1] * q[1]])
    elif op == "touch":
        l, t, r, b = case["rect"]
        answers[case["id"]] = Polygon(case["poly"]).intersects(box(l, t, r, b))
json.dump(answers, sys.stdout)
