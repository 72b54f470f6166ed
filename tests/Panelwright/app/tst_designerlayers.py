#!/usr/bin/env python3
"""The designer's shell (Panelwright/app) sits on top: no file of the folders
below it includes one of its headers, so every include points down.

Usage: tst_designerlayers.py <source root>
"""
import os
import re
import sys

BELOW_APP = ["kernel", "panels", "forms", "dialogs", "import", "editor"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def shell_header(included, folder):
    """Whether an include names a file of Panelwright/app, by its root path
    or by a path relative to the including file."""
    if included.startswith("Panelwright/app/"):
        return True
    resolved = os.path.normpath(os.path.join(folder, included))
    return resolved.replace(os.sep, "/").startswith("Panelwright/app/")


def main():
    root = sys.argv[1]
    problems = []
    for layer in BELOW_APP:
        top = os.path.join(root, "Panelwright", layer)
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel_folder = os.path.relpath(folder, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and shell_header(m.group(1), rel_folder):
                            problems.append("%s:%d includes %s"
                                            % (os.path.relpath(path, root), number, m.group(1)))
    for p in problems:
        print(p)
    if problems:
        print("%d include(s) point up into Panelwright/app" % len(problems))
        return 1
    print("no layer below Panelwright/app includes from it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
