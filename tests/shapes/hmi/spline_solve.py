# Independent solve of the spline's first control points: reads knots
# "x y" per line on stdin, prints the first control points "x y" per line.
import sys

import numpy as np

knots = np.array([[float(v) for v in line.split()] for line in sys.stdin if line.strip()])
n = len(knots) - 1
a = np.zeros((n, n))
rhs = np.zeros((n, 2))
for i in range(n):
    a[i, i] = 2.0 if i == 0 else (3.5 if i == n - 1 else 4.0)
    if i > 0:
        a[i, i - 1] = 1.0
    if i < n - 1:
        a[i, i + 1] = 1.0
    if i == 0:
        rhs[i] = knots[0] + 2 * knots[1]
    elif i < n - 1:
        rhs[i] = 4 * knots[i] + 2 * knots[i + 1]
    else:
        rhs[i] = (8 * knots[n - 1] + knots[n]) / 2
first = np.linalg.solve(a, rhs)
for p in first:
    print("%.12f %.12f" % (p[0], p[1]))
