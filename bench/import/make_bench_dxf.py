#!/usr/bin/python3
"""Writes an R2000 DXF file of 100,000 entities with ezdxf for the read
benchmark: lines, circles, arcs, polylines with bulges, texts, multi-line
texts, hatches and block references, on a few layers.

    /usr/bin/python3 make_bench_dxf.py out.dxf [entities]
"""
import random
import sys

import ezdxf


def main():
    path = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    rng = random.Random(42)
    doc = ezdxf.new("R2000")
    for i, name in enumerate(("Walls", "Pipes", "Texts", "Fills")):
        doc.layers.add(name, color=i + 1)
    blk = doc.blocks.new("Valve")
    blk.add_lwpolyline([(0, 0), (4, 2), (4, -2), (0, 0)])
    blk.add_circle((0, 0), 1)
    msp = doc.modelspace()
    for i in range(count):
        x, y = rng.uniform(0, 5000), rng.uniform(0, 5000)
        k = i % 10
        if k < 3:
            msp.add_line((x, y), (x + rng.uniform(-50, 50), y + rng.uniform(-50, 50)),
                         dxfattribs={"layer": "Walls", "lineweight": 25})
        elif k == 3:
            msp.add_circle((x, y), rng.uniform(1, 20), dxfattribs={"layer": "Pipes"})
        elif k == 4:
            msp.add_arc((x, y), rng.uniform(1, 20), rng.uniform(0, 360), rng.uniform(0, 360))
        elif k == 5:
            msp.add_lwpolyline([(x, y, 0, 0, 0.3), (x + 10, y, 0, 0, 0), (x + 10, y + 10, 0, 0, -0.5),
                                (x, y + 10, 0, 0, 0)], format="xyseb", close=True, dxfattribs={"layer": "Pipes"})
        elif k == 6:
            msp.add_text("Pump %d" % i, dxfattribs={"height": 2.5, "layer": "Texts"}).set_pos((x, y))
        elif k == 7:
            msp.add_mtext("Line one\\PLine two %d" % i, dxfattribs={"char_height": 2, "insert": (x, y),
                                                                    "layer": "Texts"})
        elif k == 8:
            h = msp.add_hatch(color=3, dxfattribs={"layer": "Fills"})
            h.paths.add_polyline_path([(x, y), (x + 5, y), (x + 5, y + 5), (x, y + 5)], is_closed=True)
        else:
            msp.add_blockref("Valve", (x, y), dxfattribs={"rotation": rng.uniform(0, 360)})
    doc.saveas(path)


if __name__ == "__main__":
    main()
