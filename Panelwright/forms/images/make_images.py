#!/usr/bin/env python3
"""Draws the pictures that the designer's forms name (device and database
icons, screen, swap arrows, network band) as PNGs.

Run from the repository root: python3 Panelwright/forms/images/make_images.py
Pure standard library, so the output is the same on every machine.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y * w + x] for x in range(w)), ())) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(w, h, shade, ss=4):
    """shade(x, y) -> (r, g, b, a) or None, sampled ss x ss per pixel."""
    out = []
    n = ss * ss
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            a = acc[3] / n
            if a <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)))
    return out


def drive(x, y):
    # A device box with a status lamp and two ports below.
    if 2 <= x <= 14 and 3 <= y <= 11:
        if x < 3 or x > 13 or y < 4 or y > 10:
            return (40, 70, 110, 255)
        if math.hypot(x - 11, y - 7) < 1.4:
            return (60, 200, 90, 255)
        return (120, 160, 210, 255)
    if (4 <= x <= 6 or 10 <= x <= 12) and 11 < y <= 14:
        return (40, 70, 110, 255)
    return None


def database(x, y):
    # A cylinder of three discs.
    cx, rx, ry = 8.0, 6.0, 2.0
    if abs(x - cx) > rx:
        return None
    top = 3.0
    bottom = 13.0
    ex = ((x - cx) / rx) ** 2
    if ex + ((y - top) / ry) ** 2 <= 1.0:
        return (250, 200, 80, 255)
    if top <= y <= bottom or ex + ((y - bottom) / ry) ** 2 <= 1.0:
        for band in (6.5, 10.0):
            if abs(y - band - ry * math.sqrt(max(0.0, 1 - ex))) < 0.5:
                return (150, 100, 20, 255)
        return (220, 150, 40, 255)
    return None


def screen(x, y):
    # A panel screen on a stand, showing a small bar chart.
    if 8 <= x <= 88 and 8 <= y <= 64:
        if 13 <= x <= 83 and 13 <= y <= 59:
            for i, hgt in enumerate((18, 30, 24, 38)):
                bx = 22 + i * 15
                if bx <= x <= bx + 9 and 55 - hgt <= y <= 55:
                    return (80, 190, 120, 255)
            return (30, 60, 100, 255)
        return (60, 66, 78, 255)
    if 42 <= x <= 54 and 64 < y <= 78:
        return (90, 96, 108, 255)
    if 28 <= x <= 68 and 78 < y <= 84:
        return (60, 66, 78, 255)
    return None


def exchange(x, y):
    # Two arrows, the upper pointing right and the lower left.
    blue = (40, 110, 200, 255)
    if 3 <= x <= 16 and 6 <= y <= 9:
        return blue
    if 16 <= x <= 21 and abs(y - 7.5) <= (21 - x) * 0.9:
        return blue
    if 8 <= x <= 21 and 15 <= y <= 18:
        return blue
    if 3 <= x <= 8 and abs(y - 16.5) <= (x - 3) * 0.9:
        return blue
    return None


BAND_W, BAND_H = 900, 161
NODES = [(70, 40), (250, 24), (250, 58), (430, 40), (560, 40)]


def network(x, y):
    # A band that lightens downward; a panel linked to controllers on one bus.
    for nx, ny in NODES:
        if abs(x - nx) <= 22 and abs(y - ny) <= 13:
            if abs(x - nx) <= 19 and abs(y - ny) <= 10:
                return (225, 235, 250, 255)
            return (40, 70, 120, 255)
    if 40 <= y <= 42 and 92 <= x <= 538:
        return (250, 250, 250, 255)
    if 249 <= x <= 251 and 24 <= y <= 58:
        return (250, 250, 250, 255)
    t = y / BAND_H
    return (int(30 + 60 * t), int(80 + 70 * t), int(150 + 60 * t), 255)


if __name__ == "__main__":
    write_png("pj_drive.png", 16, 16, render(16, 16, drive))
    write_png("pj_mysql.png", 16, 16, render(16, 16, database))
    write_png("screenp.png", 96, 96, render(96, 96, screen))
    write_png("exchange.png", 24, 24, render(24, 24, exchange))
    write_png("hminetwork.png", BAND_W, BAND_H, render(BAND_W, BAND_H, network, ss=2))
