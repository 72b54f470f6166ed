#!/usr/bin/python3
"""Draws the pen-style button's pictures: a 2-pixel black line across a
transparent 48 x 16 picture, dashed as Qt dashes a pen 2 pixels wide."""
import os
from PIL import Image

WIDTH, HEIGHT, PEN = 48, 16, 2
# Dash patterns in pen widths (on, off, on, off ...), as Qt's pen styles.
STYLES = {
    "pen_none": None,
    "pen_solid": [],
    "pen_dashed": [4, 2],
    "pen_dotted": [1, 2],
    "pen_dash_dotted": [4, 2, 1, 2],
    "pen_dash_dot_dotted": [4, 2, 1, 2, 1, 2],
}


def line_mask(pattern):
    if pattern is None:
        return [False] * WIDTH
    if not pattern:
        return [True] * WIDTH
    mask = []
    while len(mask) < WIDTH:
        for i, length in enumerate(pattern):
            mask += [i % 2 == 0] * (length * PEN)
    return mask[:WIDTH]


here = os.path.dirname(os.path.abspath(__file__))
for name, pattern in STYLES.items():
    image = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    mask = line_mask(pattern)
    for x in range(WIDTH):
        if mask[x]:
            for y in range(HEIGHT // 2 - PEN // 2, HEIGHT // 2 + PEN // 2):
                image.putpixel((x, y), (0, 0, 0, 255))
    image.save(os.path.join(here, name + ".png"), optimize=True)
