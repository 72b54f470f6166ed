#!/usr/bin/python3
"""Reads a DXF file with ezdxf's recovering reader and prints, as JSON, the
audit's errors and every entity of the model space with its type, layer,
colour number and coordinates."""
import json
import sys

from ezdxf import recover


def xy(v):
    return [v.x, v.y]


doc, auditor = recover.readfile(sys.argv[1])
out = {"version": doc.dxfversion, "errors": [str(e.message) for e in auditor.errors], "entities": []}
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.color}
    t = e.dxftype()
    if t == "LINE":
        d["points"] = [xy(e.dxf.start), xy(e.dxf.end)]
    elif t == "CIRCLE":
        d["points"] = [xy(e.dxf.center)]
        d["radius"] = e.dxf.radius
    elif t == "ARC":
        d["points"] = [xy(e.dxf.center), xy(e.start_point), xy(e.end_point)]
        d["radius"] = e.dxf.radius
        d["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
    elif t == "TEXT":
        d["points"] = [xy(e.dxf.insert)]
        d["text"] = e.dxf.text
        d["height"] = e.dxf.height
        d["rotation"] = e.dxf.rotation
        d["width"] = e.dxf.width
        if e.dxf.hasattr("align_point"):
            d["align"] = xy(e.dxf.align_point)
            d["halign"] = e.dxf.halign
            d["valign"] = e.dxf.valign
            d["oblique"] = e.dxf.oblique
    elif t == "POLYLINE":
        d["points"] = [xy(v.dxf.location) for v in e.vertices]
    out["entities"].append(d)
print(json.dumps(out))
