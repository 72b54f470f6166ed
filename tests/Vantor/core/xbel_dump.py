#!/usr/bin/python3
"""Prints the folders, bookmarks and separators of an XBEL file, one line
each: depth, element, folded, title, href, separated by "|". An independent
reader for the bookmark writer's test."""
import sys
import xml.etree.ElementTree as ET


def walk(element, depth):
    for child in element:
        if child.tag not in ("folder", "bookmark", "separator"):
            continue
        title = child.find("title")
        print("|".join([str(depth), child.tag, child.get("folded", ""),
                        "" if title is None else (title.text or ""),
                        child.get("href", "")]))
        if child.tag == "folder":
            walk(child, depth + 1)


root = ET.parse(sys.argv[1]).getroot()
print("root|%s|%s" % (root.tag, root.get("version")))
walk(root, 0)
