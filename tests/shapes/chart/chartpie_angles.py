#!/usr/bin/python3
"""Middle angles of pie slices and donut ring sectors, in degrees.

Reads JSON {"rings": [[v, ...], ...]} from stdin: each ring's values in
drawing order, null for a missing one. Slices start at 90 degrees and run
counter-clockwise, each taking |v| / sum(|v|) of the turn. Prints, per
ring, the middle angle of every slice with a value above 0 (null for the
others).
"""
import json
import math
import sys

doc = json.load(sys.stdin)
out = []
for ring in doc["rings"]:
    total = sum(abs(v) for v in ring if v is not None)
    start = 90.0
    mids = []
    for v in ring:
        if v is None:
            mids.append(None)
            continue
        sweep = 360.0 * abs(v) / total if total else 0.0
        mids.append(math.fmod(start + sweep / 2, 360.0) if v != 0 else None)
        start += sweep
    out.append(mids)
print(json.dumps(out))
