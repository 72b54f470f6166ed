#!/usr/bin/python3
# Reads "nx ny nz px py pz" lines and prints the drawing coordinates ezdxf's
# object coordinate system gives the point, one line each.
import sys
from ezdxf.math import OCS

for line in sys.stdin:
    v = [float(t) for t in line.split()]
    if len(v) != 6:
        continue
    w = OCS(v[0:3]).to_wcs(v[3:6])
    print("%.12f %.12f %.12f" % (w[0], w[1], w[2]))
