#!/usr/bin/env python3
"""Checks the layered layouts dumped by tst_layerlayoutpages.

For every graph: the links, taken in their layering direction (reversed ones
turned round), form a DAG whose every link runs from a higher layer to a
lower one; the shapes of one layer share one row (orientation 1: higher
layers above) and no two of them overlap.
"""
import json
import sys

import networkx as nx


def check(index, graph):
    shapes = graph["shapes"]
    layered = nx.MultiDiGraph()
    layered.add_nodes_from(range(len(shapes)))
    for link in graph["links"]:
        a, b = link["from"], link["to"]
        if a == b:
            continue  # a self link takes no part
        if link["reversed"]:
            a, b = b, a
        layered.add_edge(a, b)
    problems = []
    if not nx.is_directed_acyclic_graph(layered):
        problems.append("layering direction has a cycle: %s" % nx.find_cycle(layered))
    for a, b in layered.edges():
        if shapes[a]["layer"] <= shapes[b]["layer"]:
            problems.append("link %d>%d runs from layer %d to %d" % (a, b, shapes[a]["layer"], shapes[b]["layer"]))
        if shapes[a]["top"] >= shapes[b]["top"]:
            problems.append("link %d>%d does not run down the page" % (a, b))
    rows = {}
    for i, s in enumerate(shapes):
        rows.setdefault(s["layer"], []).append(i)
    for layer, members in rows.items():
        tops = {shapes[i]["top"] for i in members}
        if len(tops) != 1:
            problems.append("layer %d spreads over tops %s" % (layer, sorted(tops)))
        spans = sorted((shapes[i]["left"], shapes[i]["right"], i) for i in members)
        for (l1, r1, i1), (l2, r2, i2) in zip(spans, spans[1:]):
            if r1 > l2:
                problems.append("layer %d: shapes %d and %d overlap (%d > %d)" % (layer, i1, i2, r1, l2))
    order = sorted(rows)
    for lower, upper in zip(order, order[1:]):
        if shapes[rows[upper][0]]["top"] >= shapes[rows[lower][0]]["top"]:
            problems.append("layer %d is not above layer %d" % (upper, lower))
    return ["graph %d: %s" % (index, p) for p in problems]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        graphs = json.load(f)
    problems = []
    for i, g in enumerate(graphs):
        problems += check(i, g)
    for p in problems:
        print(p)
    print("%d graphs, %d problems" % (len(graphs), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
