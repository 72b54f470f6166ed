#!/usr/bin/python3
"""Prints as JSON what ezdxf reads from a DXF file: header extents, line
types, layers, blocks and the entities in file order, with a POLYLINE's
VERTEX records and an INSERT's ATTRIB records following them as in the file.

    /usr/bin/python3 dump_dxf.py file.dxf
"""
import json
import sys

import ezdxf
from ezdxf import bbox


def xyz(v):
    return [float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0]


def common(e):
    d = {
        "kind": e.dxftype(),
        "layer": e.dxf.get("layer", "0"),
        "linetype": e.dxf.get("linetype", "BYLAYER"),
        "color": e.dxf.get("color", 256),
        "lineweight": e.dxf.hasattr("lineweight"),
    }
    if e.dxf.hasattr("thickness"):
        d["thickness"] = e.dxf.thickness
    return d


def hatch_paths(h):
    paths = []
    for p in h.paths:
        if p.type.name == "POLYLINE_PATH" or hasattr(p, "vertices"):
            paths.append({"polyline": True, "flags": p.path_type_flags,
                          "vertices": [[v[0], v[1]] for v in p.vertices]})
            continue
        edges = []
        for edge in p.edges:
            t = edge.type.name
            if t == "LINE":
                edges.append({"type": 1, "start": xyz(edge.start), "end": xyz(edge.end)})
            elif t == "ARC":
                edges.append({"type": 2, "center": xyz(edge.center), "radius": edge.radius,
                              "start_angle": edge.start_angle, "end_angle": edge.end_angle,
                              "ccw": int(edge.ccw)})
            elif t == "ELLIPSE":
                edges.append({"type": 3, "center": xyz(edge.center), "major_axis": xyz(edge.major_axis),
                              "ratio": edge.ratio, "start_angle": edge.start_angle,
                              "end_angle": edge.end_angle, "ccw": int(edge.ccw)})
            elif t == "SPLINE":
                edges.append({"type": 4, "degree": edge.degree, "rational": int(edge.rational),
                              "periodic": int(edge.periodic), "knots": len(edge.knot_values),
                              "controls": len(edge.control_points)})
        paths.append({"polyline": False, "flags": p.path_type_flags, "edges": edges})
    return paths


def entity(e):
    d = common(e)
    t = e.dxftype()
    x = e.dxf
    if t == "LINE":
        d.update(start=xyz(x.start), end=xyz(x.end))
    elif t == "POINT":
        d.update(location=xyz(x.location))
    elif t == "CIRCLE":
        d.update(center=xyz(x.center), radius=x.radius)
    elif t == "ARC":
        d.update(center=xyz(x.center), radius=x.radius, start_angle=x.start_angle, end_angle=x.end_angle)
    elif t == "ELLIPSE":
        d.update(center=xyz(x.center), major_axis=xyz(x.major_axis))
    elif t in ("SOLID", "TRACE", "3DFACE"):
        d.update(corners=[xyz(x.get("vtx%d" % i, (0, 0, 0))) for i in range(4)])
    elif t == "TEXT":
        d.update(insert=xyz(x.insert), second=xyz(x.get("align_point", (0, 0, 0))), height=x.height,
                 text=x.text, rotation=x.get("rotation", 0.0))
    elif t == "MTEXT":
        d.update(insert=xyz(x.insert), height=x.char_height, text=e.text,
                 second=xyz(x.get("text_direction", (0, 0, 0))))
    elif t == "INSERT":
        d.update(name=x.name, insert=xyz(x.insert), scale=[x.get("xscale", 1.0), x.get("yscale", 1.0),
                 x.get("zscale", 1.0)], rotation=x.get("rotation", 0.0))
    elif t == "ATTRIB":
        d.update(insert=xyz(x.insert), text=x.text, height=x.height, flags=x.get("flags", 0))
    elif t == "ATTDEF":
        d.update(insert=xyz(x.insert))
    elif t == "POLYLINE":
        d.update(flags=x.get("flags", 0))
    elif t == "VERTEX":
        d.update(location=xyz(x.location))
    elif t == "LWPOLYLINE":
        d.update(flags=x.get("flags", 0),
                 vertices=[[p[0], p[1], p[4]] for p in e.get_points("xyseb")])
    elif t == "SPLINE":
        d.update(flags=x.get("flags", 0), degree=x.degree,
                 controls=[[p[0], p[1]] for p in e.control_points])
    elif t == "LEADER":
        d.update(vertices=[[p[0], p[1]] for p in e.vertices])
    elif t == "DIMENSION":
        d.update(dimtype=x.dimtype & 7, name=x.get("geometry", ""), defpoint=xyz(x.defpoint),
                 defpoint2=xyz(x.get("defpoint2", (0, 0, 0))), defpoint3=xyz(x.get("defpoint3", (0, 0, 0))),
                 text=x.get("text", ""))
    elif t == "HATCH":
        d.update(solid=x.solid_fill, paths=hatch_paths(e))
    return d


def entities(layout):
    out = []
    for e in layout:
        out.append(entity(e))
        if e.dxftype() == "POLYLINE":
            out.extend(entity(v) for v in e.vertices)
            out.append({"kind": "SEQEND"})
        elif e.dxftype() == "INSERT" and len(e.attribs):
            out.extend(entity(a) for a in e.attribs)
            out.append({"kind": "SEQEND"})
    return out


def main():
    doc = ezdxf.readfile(sys.argv[1])
    hdr = doc.header
    result = {
        "version": hdr.get("$ACADVER", ""),
        "extmin": xyz(hdr["$EXTMIN"]) if "$EXTMIN" in hdr else None,
        "extmax": xyz(hdr["$EXTMAX"]) if "$EXTMAX" in hdr else None,
        # The box around the model space's entities, as ezdxf measures it.
        "bbox": [xyz(v) for v in (lambda b: (b.extmin, b.extmax))(bbox.extents(doc.modelspace()))],
        "ltypes": [{"name": lt.dxf.name,
                    "count": sum(t.value for t in lt.pattern_tags.tags if t.code == 73),
                    "length": sum(t.value for t in lt.pattern_tags.tags if t.code == 40),
                    "elements": [t.value for t in lt.pattern_tags.tags if t.code == 49]}
                   for lt in doc.linetypes],
        "layers": [{"name": l.dxf.name, "color": l.dxf.color,  # negative when switched off
                    "linetype": l.dxf.get("linetype", "")} for l in doc.layers],
        # Layout blocks hold no entities in the file; ezdxf names them its own way.
        "blocks": [{"name": b.name, "base": xyz(b.block.dxf.base_point), "entities": entities(b)}
                   for b in doc.blocks if not b.is_any_layout],
        "entities": entities(doc.modelspace()),
    }
    json.dump(result, sys.stdout, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
