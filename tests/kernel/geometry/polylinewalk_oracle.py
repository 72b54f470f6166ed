"""Points at a distance along polylines, and their lengths, by shapely.

Reads a JSON array of cases {"id", "points": [[x, y], ...], "distance"} on
stdin and writes {"<id>": {"point": [x, y], "length": l}}.
"""
import json
import sys

from shapely.geometry import LineString

answers = {}
for case in json.load(sys.stdin):
    line = LineString(case["points"])
    p = line.interpolate(case["distance"])
    answers[case["id"]] = {"point": [p.x, p.y], "length": line.length}
json.dump(answers, sys.stdout)
