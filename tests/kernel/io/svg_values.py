#!/usr/bin/python3
# Reads "kind<TAB>text" lines and prints what svgelements makes of each:
# length -> pixels at 96 per inch, colour -> #rrggbb, transform -> a b c d e f.
import sys
from svgelements import Color, Length, Matrix

for line in sys.stdin:
    line = line.rstrip("\n")
    if not line:
        continue
    kind, text = line.split("\t", 1)
    if kind == "length":
        print(repr(float(Length(text).value(ppi=96))))
    elif kind == "colour":
        print(Color(text).hex[:7])
    elif kind == "transform":
        m = Matrix(text)
        print(" ".join(repr(float(v)) for v in (m.a, m.b, m.c, m.d, m.e, m.f)))
    else:
        print("?")
