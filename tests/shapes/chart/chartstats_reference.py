#!/usr/bin/python3
"""Reference statistics of chart rows, computed with numpy.

Reads JSON from stdin: {"x": [...], "rows": [[...], ...], "percent": p},
null marking a missing value. Prints per row the mean, the population
variance and deviation and the error margin of the present values, and
the linear, logarithmic, exponential and power regressions against x
(polyfit on the transformed pairs; corrcoef for the correlation).
"""
import json
import sys

import numpy as np

doc = json.load(sys.stdin)
x_all = doc["x"]
out = []
for row in doc["rows"]:
    present = np.array([v for v in row if v is not None], dtype=float)
    r = {
        "mean": float(np.mean(present)),
        "var": float(np.var(present, ddof=0)),
        "std": float(np.std(present, ddof=0)),
        "error": float(doc["percent"] * max(0.0, float(np.max(present))) / 100),
    }
    pairs = [(a, b) for a, b in zip(x_all, row) if a is not None and b is not None]
    xs = np.array([p[0] for p in pairs], dtype=float)
    ys = np.array([p[1] for p in pairs], dtype=float)
    for kind, fx, fy, back in (
        (1, lambda v: v, lambda v: v, False),
        (2, np.log, lambda v: v, False),
        (3, lambda v: v, np.log, True),
        (4, np.log, np.log, True),
    ):
        tx = fx(xs)
        ty = fy(ys)
        slope, constant = np.polyfit(tx, ty, 1)
        corr = float(np.corrcoef(tx, ty)[0, 1])
        r[str(kind)] = [float(np.exp(constant)) if back else float(constant), float(slope), corr]
    out.append(r)
print(json.dumps(out))
