"""Which outlines a rubber band touches, by shapely.

Reads a JSON array of cases {"id", "outline": [[x, y], ...], "band": [l, t, r, b]}
on stdin and writes {"<id>": {"bounds": bool, "outline": bool}}: whether the
band meets the outline's bounding box and the outline itself.
"""
import json
import sys

from shapely.geometry import Polygon, box

answers = {}
for case in json.load(sys.stdin):
    outline = Polygon(case["outline"])
    band = box(*case["band"])
    answers[case["id"]] = {"bounds": outline.envelope.intersects(band), "outline": outline.intersects(band)}
json.dump(answers, sys.stdout)
