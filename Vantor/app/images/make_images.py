#!/usr/bin/env python3
"""Draws the runtime's dialog pictures (key, page icon, title band) as PNGs.

Run from the repository root: python3 Vantor/app/images/make_images.py
Pure standard library, so the output is the same on every machine.
"""
import math
import struct
import zlib

SS = 4  # supersampling per axis


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y * w + x] for x in range(w)), ())) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(w, h, shade):
    """shade(x, y) -> (r, g, b, a) or None, sampled SS x SS per pixel."""
    out = []
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)))
    return out


def key(x, y):
    # Bow: a ring; shaft to the right with two teeth.
    cx, cy, ro, ri = 52.0, 78.0, 38.0, 17.0
    d = math.hypot(x - cx, y - cy)
    steel = (46, 84, 140, 255)
    if ri <= d <= ro:
        return steel
    if 84 <= x <= 182 and 70 <= y <= 86:
        return steel
    if 150 <= x <= 162 and 86 <= y <= 112:
        return steel
    if 168 <= x <= 182 and 86 <= y <= 104:
        return steel
    return None


def page_icon(x, y):
    # A sheet with a folded corner and three lines of text.
    if not (2 <= x <= 13 and 1 <= y <= 15):
        return None
    if x + (15 - y) > 24:
        return None
    edge = x < 3 or x > 12 or y < 2 or y > 14 or abs(x + (15 - y) - 24) < 1
    if edge:
        return (70, 90, 120, 255)
    if 4.5 <= x <= 10.5 and any(abs(y - ly) < 0.5 for ly in (6, 9, 12)):
        return (90, 130, 190, 255)
    return (250, 250, 250, 255)


def title_band(x, y):
    # A blue band that darkens to the right with a small panel outline.
    t = x / 320.0
    base = (int(40 + 30 * (1 - t)), int(90 + 40 * (1 - t)), int(160 + 40 * (1 - t)), 255)
    if 16 <= x <= 56 and 12 <= y <= 48:
        inner = 20 <= x <= 52 and 16 <= y <= 40
        return (235, 240, 250, 255) if not inner else (60, 160, 110, 255)
    return base


if __name__ == "__main__":
    write_png("Vantor/core/images/keylogin.png", 195, 156, render(195, 156, key))
    write_png("Vantor/app/images/pj_var.png", 16, 16, render(16, 16, page_icon))
    write_png("Vantor/app/images/mintitle.png", 320, 60, render(320, 60, title_band))
