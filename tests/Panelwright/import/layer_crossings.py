#!/usr/bin/python3
"""Crossing counts of layered drawings, worked out on networkx graphs.

Reads a JSON list of dumps from stdin; each holds every node's layer and
order number (its place within the layer) and the links as [start, end]
node indexes. Prints, one line per dump, the number of pairs of links that
cross between two neighbouring layers. A link counts when its ends lie in
neighbouring layers, whichever way it points; two links cross when their
upper ends and their lower ends stand in opposite order. Links sharing an
end never cross."""

import itertools
import json
import sys

import networkx as nx


def crossings(dump):
    g = nx.MultiDiGraph()
    for i, (layer, order) in enumerate(zip(dump["layers"], dump["orders"])):
        g.add_node(i, layer=layer, order=order)
    g.add_edges_from((s, t) for s, t in dump["links"])
    layer = nx.get_node_attributes(g, "layer")
    order = nx.get_node_attributes(g, "order")
    # Every link between two neighbouring layers as (upper end, lower end).
    spans = {}
    for s, t in g.edges():
        if abs(layer[s] - layer[t]) != 1:
            continue
        upper, lower = (s, t) if layer[s] > layer[t] else (t, s)
        spans.setdefault(layer[lower], []).append((upper, lower))
    total = 0
    for links in spans.values():
        for (u1, l1), (u2, l2) in itertools.combinations(links, 2):
            if (order[u1] - order[u2]) * (order[l1] - order[l2]) < 0:
                total += 1
    return total


def main():
    for dump in json.load(sys.stdin):
        print(crossings(dump))


if __name__ == "__main__":
    main()
