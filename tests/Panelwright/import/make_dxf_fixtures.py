#!/usr/bin/python3
"""Writes the DXF fixtures beside this script with ezdxf, an independent
writer, and reads each one back to prove it valid.

    /usr/bin/python3 make_dxf_fixtures.py [folder]
"""
import math
import os
import sys

import ezdxf
from ezdxf import bbox

UE = "\u00dc"      # German capital U with diaeresis
PUMP = "\u6cf5"    # Chinese "pump"


def common_tables(doc, wide):
    doc.linetypes.add("DASHED2", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
    doc.layers.add("Walls", color=1, linetype="DASHED2")
    doc.layers.add("Pipes", color=5)
    doc.layers.add("Off", color=3).off()
    doc.layers.add("Pumpen" + UE, color=3)
    if wide:
        doc.layers.add(PUMP + "1", color=4)


def pump_block(doc):
    blk = doc.blocks.new(name="Pump", base_point=(1, 1))
    blk.add_circle((1, 1), radius=2, dxfattribs={"layer": "Pipes"})
    blk.add_line((-1, 1), (3, 1))
    blk.add_attdef("TAG", insert=(1, -2), dxfattribs={"height": 0.5})
    return blk


def r12(path):
    doc = ezdxf.new("R12")
    common_tables(doc, False)
    pump_block(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "Walls", "color": 2})
    msp.add_circle((20, 10), radius=5, dxfattribs={"layer": "Walls", "color": 3})
    msp.add_arc((50, 50), radius=10, start_angle=350, end_angle=10)
    msp.add_point((7, 8))
    msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)], dxfattribs={"layer": "Pipes"})
    msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (0, 1, 3)])
    msp.add_polyline2d([(0, 0), (30, 0), (30, 20), (0, 20)], close=True,
                       dxfattribs={"layer": "Pipes", "color": 6})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    ref = msp.add_blockref("Pump", (200, 100), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
    ref.add_attrib("TAG", "P-101", insert=(202, 96), dxfattribs={"height": 1.5})
    ref.add_attrib("NOTE", UE + "berdruck", insert=(202, 93))
    msp.add_blockref("Pump", (300, 100))
    msp.add_text(UE + "berdruck Pumpe", dxfattribs={"height": 2.5, "rotation": 15, "layer": "Pumpen" + UE}) \
        .set_pos((10, 60))
    msp.add_text("Centred", dxfattribs={"height": 1}).set_pos((40, 70), (60, 70), align="ALIGNED")
    doc.saveas(path)


def modern(path, version):
    wide = version >= "R2007"
    doc = ezdxf.new(version, setup=True)
    common_tables(doc, wide)
    pump_block(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "Walls", "lineweight": 25})
    msp.add_circle((20, 10), radius=5, dxfattribs={"layer": "Walls", "lineweight": 50})
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (40, 0, 0, 0, 0), (40, 20, 0, 0, -1), (0, 20)],
                       format="xyseb", close=True, dxfattribs={"layer": "Pipes", "lineweight": 35})
    msp.add_ellipse((60, 60), major_axis=(10, 5), ratio=0.5)
    msp.add_spline([(0, 0), (10, 20), (20, 0), (30, 20), (40, 0)])
    msp.add_leader([(70, 70), (80, 80), (95, 80)])
    dim = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(100, 0), dimstyle="EZDXF")
    dim.render()
    dim2 = msp.add_aligned_dim(p1=(0, 0), p2=(40, 20), distance=5, dimstyle="EZDXF")
    dim2.render()

    hatch = msp.add_hatch(color=2, dxfattribs={"layer": "Pipes"})
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((20, 0), (30, 0))
    edges.add_arc((30, 5), radius=5, start_angle=-90, end_angle=90, ccw=True)
    edges.add_ellipse((25, 10), major_axis=(5, 0), ratio=0.5, start_angle=0, end_angle=180, ccw=True)
    edges.add_spline(control_points=[(20, 10), (18, 5), (20, 0)], degree=2)
    pattern = msp.add_hatch(color=5)
    pattern.set_pattern_fill("ANSI31", scale=0.5)
    pattern.paths.add_polyline_path([(50, 0), (60, 0, 0.5), (60, 10), (50, 10)], is_closed=True)
    pattern.set_seed_points([(55, 5)])

    words = " ".join("Wort%d" % i for i in range(90))
    msp.add_mtext(words + " " + UE + "nde", dxfattribs={"char_height": 2, "width": 80, "insert": (0, 120),
                                                    "layer": "Walls"})
    msp.add_mtext("{\\fArial|b1;Titel}\\PZeile " + (PUMP if wide else UE),
                  dxfattribs={"char_height": 3, "insert": (0, 140), "text_direction": (0, 1, 0)})
    msp.add_text(UE + " " + PUMP if wide else UE + "berdruck", dxfattribs={"height": 2.5}).set_pos((10, 60))
    ref = msp.add_blockref("Pump", (200, 100), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 90})
    ref.add_attrib("TAG", "P-" + (PUMP if wide else UE), insert=(202, 96))
    msp.add_blockref("Pump", (300, 100), dxfattribs={"lineweight": 18})

    # The header's extents come from the modelspace layout when saved.
    extents = bbox.extents(msp)
    msp.dxf.extmin = extents.extmin
    msp.dxf.extmax = extents.extmax
    doc.saveas(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {
        "fixture_r12.dxf": lambda p: r12(p),
        "fixture_r2000.dxf": lambda p: modern(p, "R2000"),
        "fixture_r2010.dxf": lambda p: modern(p, "R2010"),
    }
    for name, make in files.items():
        path = os.path.join(folder, name)
        make(path)
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        if auditor.has_errors:
            sys.exit("%s: ezdxf finds errors: %s" % (name, [str(e) for e in auditor.errors]))
        print("wrote", path)


if __name__ == "__main__":
    main()
