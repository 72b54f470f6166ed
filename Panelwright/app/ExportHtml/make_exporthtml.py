#!/usr/bin/env python3
"""Draws the pictures of the HTML site's header page: the three parts of the
logo band (ZOZure_left.png, ZOZure_center.png, ZOZure_right.png), the Home,
Previous and Next buttons with the gray forms of the last two, and the
transparent blank.gif.

Run from the repository root: python3 Panelwright/app/ExportHtml/make_exporthtml.py
Pure standard library, so the output is the same on every machine.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

BAND_HEIGHT = 100
# The band runs from a deep blue at the top to a steel blue at the bottom.
BAND_TOP = (16, 48, 96)
BAND_BOTTOM = (40, 96, 160)
STRIPE = (230, 150, 30)


def write_png(name, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y * w + x] for x in range(w)), ())) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def band_colour(y):
    t = y / (BAND_HEIGHT - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(BAND_TOP, BAND_BOTTOM)) + (255,)


def band(w, stripe=None):
    """The band; stripe (x0, x1) puts the orange line under the name there."""
    pixels = []
    for y in range(BAND_HEIGHT):
        for x in range(w):
            c = band_colour(y)
            if stripe and 84 <= y <= 86 and stripe[0] <= x < stripe[1]:
                c = STRIPE + (255,)
            pixels.append(c)
    return pixels


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def button(name, shapes, face, edge, size=32, ss=4):
    """A round button with the shapes (polygons in 0..32) drawn in white."""
    pixels = []
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            cover = mark = 0
            for sy in range(ss):
                for sx in range(ss):
                    fx = x + (sx + 0.5) / ss
                    fy = y + (sy + 0.5) / ss
                    d = ((fx - size / 2) ** 2 + (fy - size / 2) ** 2) ** 0.5
                    if d <= r:
                        cover += 1
                        if any(inside_polygon(fx, fy, s) for s in shapes):
                            mark += 1
                        elif d > r - 2:
                            mark -= 0  # the rim keeps the edge colour below
            n = ss * ss
            if cover == 0:
                pixels.append((0, 0, 0, 0))
                continue
            a = round(255 * cover / n)
            m = mark / max(cover, 1)
            base = face
            c = tuple(round(b + (255 - b) * m) for b in base)
            d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
            if d > r - 2 and m == 0:
                c = edge
            pixels.append(c + (a,))
    write_png(name, size, size, pixels)


HOME = [[(16, 7), (26, 16), (23, 16), (23, 25), (18, 25), (18, 19), (14, 19), (14, 25), (9, 25), (9, 16), (6, 16)]]
PREVIOUS = [[(8, 16), (18, 7), (18, 12), (25, 12), (25, 20), (18, 20), (18, 25)]]
NEXT = [[(24, 16), (14, 7), (14, 12), (7, 12), (7, 20), (14, 20), (14, 25)]]

ACTIVE = (46, 140, 70)
ACTIVE_EDGE = (24, 90, 40)
GRAY = (150, 150, 150)
GRAY_EDGE = (110, 110, 110)


def blank_gif():
    """A 1 x 1 transparent GIF."""
    data = b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0)
    data += bytes((0, 0, 0, 255, 255, 255))  # two-colour table
    data += b"\x21\xf9\x04\x01\x00\x00\x00\x00"  # colour 0 transparent
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0)
    data += b"\x02\x02\x44\x01\x00"  # LZW: clear, 0, end
    data += b"\x3b"
    with open(os.path.join(HERE, "blank.gif"), "wb") as f:
        f.write(data)


def main():
    write_png("ZOZure_left.png", 150, BAND_HEIGHT, band(150, (20, 150)))
    write_png("ZOZure_center.png", 1, BAND_HEIGHT, band(1, (0, 1)))
    write_png("ZOZure_right.png", 294, BAND_HEIGHT, band(294, (0, 274)))
    button("Home.png", HOME, ACTIVE, ACTIVE_EDGE)
    button("Previous.png", PREVIOUS, ACTIVE, ACTIVE_EDGE)
    button("Next.png", NEXT, ACTIVE, ACTIVE_EDGE)
    button("Previous_gray.png", PREVIOUS, GRAY, GRAY_EDGE)
    button("Next_gray.png", NEXT, GRAY, GRAY_EDGE)
    blank_gif()


if __name__ == "__main__":
    main()
