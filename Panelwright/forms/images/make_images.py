#!/usr/bin/env python3
"""Draws the pictures that the designer's forms and dialogs name (device,
database, port and bus icons, menu marks, screen, swap arrows, network band)
and the drawing palette's tool pictures as PNGs, each icon also at twice its
size as "<name>@2x.png". The command pictures come from the icon theme
instead (themeicons.txt, rendered by makethemeicons at build time).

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


def system_node(x, y):
    # Three nodes joined to a centre: a value the system keeps itself.
    for cx, cy in ((8, 8), (3.5, 3.5), (12.5, 3.5), (8, 13.5)):
        if math.hypot(x - cx, y - cy) < (2.4 if (cx, cy) == (8, 8) else 1.8):
            return (200, 60, 80, 255) if (cx, cy) == (8, 8) else (90, 110, 140, 255)
    for bx, by in ((3.5, 3.5), (12.5, 3.5), (8, 13.5)):
        dx, dy = bx - 8, by - 8
        t = max(0.0, min(1.0, ((x - 8) * dx + (y - 8) * dy) / (dx * dx + dy * dy)))
        if math.hypot(x - 8 - t * dx, y - 8 - t * dy) < 0.7:
            return (90, 110, 140, 255)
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


def write_ico(name, w, h, pixels):
    """A one-image icon file holding a 32-bit bitmap (rows bottom-up, BGRA)."""
    rows = [b"".join(bytes((b, g, r, a)) for (r, g, b, a) in pixels[y * w:(y + 1) * w]) for y in range(h)]
    xor = b"".join(reversed(rows))
    mask_row = ((w + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + mask_row * h, 0, 0, 0, 0)
    image = header + xor + b"\x00" * (mask_row * h)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16))
        f.write(image)


def app(x, y):
    # The program's mark: a panel with a screen and a row of keys.
    if 2 <= x <= 30 and 3 <= y <= 29:
        if x < 4 or x > 28 or y < 5 or y > 27:
            return (40, 70, 110, 255)
        if 6 <= x <= 26 and 7 <= y <= 19:
            return (90, 180, 230, 255)
        if 21 <= y <= 25 and int(x - 6) % 5 < 3 and 6 <= x <= 26:
            return (230, 150, 40, 255)
        return (200, 210, 220, 255)
    return None


INK = (40, 40, 48, 255)


def bar(x, y, x0, x1, y0, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def cut(x, y):
    # Scissors: two rings below two crossing blades.
    for cx in (5, 11):
        if 1.2 <= math.hypot(x - cx, y - 12) <= 2.4:
            return INK
    if abs((x - 5) - (y - 9) * 0.75) < 0.8 and 2 <= y <= 10:
        return (120, 130, 150, 255)
    if abs((x - 11) + (y - 9) * 0.75) < 0.8 and 2 <= y <= 10:
        return (120, 130, 150, 255)
    return None


def page(x, y, x0, y0):
    if bar(x, y, x0, x0 + 8, y0, y0 + 10):
        if x < x0 + 1 or x > x0 + 7 or y < y0 + 1 or y > y0 + 9:
            return INK
        return (255, 255, 255, 255)
    return None


def copy(x, y):
    return page(x, y, 6, 5) or page(x, y, 2, 1)


def paste(x, y):
    # A clipboard with a page on it.
    on = page(x, y, 7, 5)
    if on:
        return on
    if bar(x, y, 5, 8, 0.5, 2.5):
        return INK
    if bar(x, y, 2, 11, 2, 14):
        return (170, 120, 60, 255)
    return None


def glyph(rects):
    def shade(x, y):
        for r in rects:
            if bar(x, y, *r):
                return INK
        return None
    return shade


# Letters drawn from strokes on a 16 x 16 grid.
bold = glyph([(3, 6, 2, 14), (6, 11, 2, 4), (6, 11, 7, 9), (6, 12, 12, 14), (10, 12, 4, 7), (11, 13, 9, 12)])


def italic(x, y):
    if bar(x, y, 6, 12, 2, 3.5) or bar(x, y, 4, 10, 12.5, 14):
        return INK
    if 3.5 < y < 12.5 and abs(x - (10 - (y - 3.5) * 0.45)) < 1.2:
        return INK
    return None


underline = glyph([(3, 5, 1, 10), (11, 13, 1, 10), (4, 12, 10, 12), (2, 14, 13.5, 15)])


def lines(offsets):
    def shade(x, y):
        for i, (x0, x1) in enumerate(offsets):
            if bar(x, y, x0, x1, 2 + i * 3, 3.5 + i * 3):
                return INK
        return None
    return shade


align_left = lines([(1, 14), (1, 9), (1, 14), (1, 9)])
align_center = lines([(1, 14), (4, 11), (1, 14), (4, 11)])
align_right = lines([(1, 14), (6, 14), (1, 14), (6, 14)])
align_justify = lines([(1, 14), (1, 14), (1, 14), (1, 14)])


def font_color(x, y):
    # An "A" above a red bar.
    if bar(x, y, 1, 14, 12.5, 15):
        return (220, 40, 40, 255)
    if 1 <= y <= 11:
        half = (y - 1) * 0.45
        if abs(x - (8 - half)) < 1.1 or abs(x - (8 + half)) < 1.1:
            return INK
        if bar(x, y, 8 - half, 8 + half, 7, 8.2):
            return INK
    return None


STEEL = (40, 70, 110, 255)
LIGHT = (120, 160, 210, 255)


def framed_box(x, y, x0, y0, x1, y1, edge=STEEL, fill=LIGHT):
    if bar(x, y, x0, x1, y0, y1):
        if x < x0 + 2 or x > x1 - 2 or y < y0 + 2 or y > y1 - 2:
            return edge
        return fill
    return None


def serial(x, y):
    # A nine-pin serial plug: a trapezoid shell holding five and four pins.
    if 14 <= y <= 50:
        inset = (y - 14) * 0.22
        if 6 + inset <= x <= 58 - inset:
            for row, (count, left) in enumerate(((5, 16.0), (4, 20.0))):
                cy = 25 + row * 14
                for i in range(count):
                    if math.hypot(x - (left + i * 8), y - cy) < 2.6:
                        return (230, 190, 60, 255)
            if x < 8 + inset or x > 56 - inset or y < 16 or y > 48:
                return STEEL
            return (70, 80, 95, 255)
    return None


def net(x, y):
    # A switch linked to three stations.
    for cx in (12, 32, 52):
        on = framed_box(x, y, cx - 9, 40, cx + 9, 56)
        if on:
            return on
        if abs(x - cx) <= 1.2 and 30 <= y < 40:
            return STEEL
    if bar(x, y, 11, 53, 29, 31.5):
        return STEEL
    on = framed_box(x, y, 20, 8, 44, 24, fill=(90, 190, 120, 255))
    if on:
        return on
    if abs(x - 32) <= 1.2 and 24 < y < 29:
        return STEEL
    return None


def bus(x, y):
    # A field bus: one line with four devices hanging from it.
    if bar(x, y, 2, 62, 14, 18):
        return (200, 120, 40, 255)
    for cx in (10, 25, 40, 55):
        if abs(x - cx) <= 1.2 and 18 < y < 32:
            return STEEL
        on = framed_box(x, y, cx - 6, 32, cx + 6, 48)
        if on:
            return on
    return None


def opc(x, y):
    # A data server: three stacked units, each with a lamp.
    for i in range(3):
        y0 = 8 + i * 17
        if math.hypot(x - 48, y - (y0 + 7)) < 2.5:
            return (60, 200, 90, 255)
        on = framed_box(x, y, 12, y0, 56, y0 + 14, fill=(150, 170, 195, 255))
        if on:
            return on
    return None


def modify(x, y):
    # A pencil lying from the lower left to the upper right.
    u = (x - y) / math.sqrt(2)          # across the pencil
    v = (x + y) / math.sqrt(2)          # along it
    if abs(u) <= 2.0 and 5.0 <= v <= 19.5:
        if v > 17.5:
            return (220, 120, 140, 255)
        return (240, 190, 60, 255) if abs(u) < 1.3 else INK
    if 2.0 <= v < 5.0 and abs(u) <= (v - 2.0) * 0.67:
        return INK if v < 3.4 else (230, 210, 170, 255)
    return None


def delete(x, y):
    # A red cross.
    if 2.5 <= x <= 13.5 and 2.5 <= y <= 13.5 and (abs(x - y) < 1.6 or abs(x + y - 16) < 1.6):
        return (210, 40, 40, 255)
    return None
def table(x, y):
    # A small grid of cells: a header row and three rows.
    if bar(x, y, 1, 12, 2, 13):
        if x < 2 or x > 11 or y < 3 or y > 12 or abs(y - 5.5) < 0.5 or abs(y - 9) < 0.5 or abs(x - 6.5) < 0.5:
            return STEEL
        return LIGHT if y < 5.5 else (255, 255, 255, 255)
    return None


def data_add(x, y):
    # The grid with a green plus on its lower right.
    if (abs(x - 12) < 1.1 and 8 <= y <= 16) or (abs(y - 12) < 1.1 and 8 <= x <= 16):
        return (40, 160, 60, 255)
    return table(x, y)


def data_rowcopy(x, y):
    # The grid with its middle row lifted out as a copy.
    if bar(x, y, 7, 15.5, 9, 13):
        return INK if x < 8 or x > 14.5 or y < 10 or y > 12 else (250, 230, 140, 255)
    return table(x, y)


def data_delete(x, y):
    # The grid with a red cross on its lower right.
    if 8.5 <= x <= 15.5 and 8.5 <= y <= 15.5 and (abs(x - y) < 1.2 or abs(x + y - 24) < 1.2):
        return (210, 40, 40, 255)
    return table(x, y)


# ---- the drawing palette: one 24 x 24 picture per tool ----

FILL = (150, 195, 240, 255)
ACCENT = (220, 70, 40, 255)
WATER = (70, 140, 220, 255)


def near_segment(x, y, a, b, width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2.0


def near_polyline(x, y, points, width=1.6):
    return any(near_segment(x, y, points[i], points[i + 1], width) for i in range(len(points) - 1))


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def bezier(p0, p1, p2, p3, steps=24):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def arc_points(cx, cy, r, start, end, steps=32):
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def outlined(points, fill=FILL, closed=True):
    """A shape of a polygon: an ink outline, filled when a fill is given."""
    ring = points + [points[0]] if closed else points

    def shade(x, y):
        if near_polyline(x, y, ring):
            return INK
        if fill and closed and inside_polygon(x, y, points):
            return fill
        return None
    return shade


def stroked(points, width=1.6, colour=INK):
    def shade(x, y):
        return colour if near_polyline(x, y, points, width) else None
    return shade


def layered(*shades):
    def shade(x, y):
        for s in shades:
            c = s(x, y)
            if c:
                return c
        return None
    return shade


def rounded_rect(x0, y0, x1, y1, r):
    points = []
    for cx, cy, a0 in ((x1 - r, y0 + r, 0), (x0 + r, y0 + r, 90), (x0 + r, y1 - r, 180), (x1 - r, y1 - r, 270)):
        points += arc_points(cx, cy, r, a0, a0 + 90, 8)
    return points


def box(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def node(x0, y0, x1, y1):
    return outlined(box(x0, y0, x1, y1), (250, 220, 130, 255))


def arrow_head(tip, back, half=2.6):
    tx, ty = tip
    bx, by = back
    length = math.hypot(tx - bx, ty - by) or 1.0
    ux, uy = (tx - bx) / length, (ty - by) / length
    base = (tx - ux * 5, ty - uy * 5)
    return [tip, (base[0] - uy * half, base[1] + ux * half), (base[0] + uy * half, base[1] - ux * half)]


def filled(points, colour=INK):
    def shade(x, y):
        return colour if inside_polygon(x, y, points) else None
    return shade


ELLIPSE = [(12 + 10 * math.cos(a * math.pi / 24), 12 + 7 * math.sin(a * math.pi / 24)) for a in range(48)]
WAVE = [(2 + i, 12 - 6 * math.sin(i * math.pi / 10)) for i in range(21)]
BLOB = [(12 + (8 + 2.5 * math.sin(3 * a * math.pi / 20)) * math.cos(a * math.pi / 20),
         12 + (7 + 2.5 * math.sin(3 * a * math.pi / 20)) * math.sin(a * math.pi / 20)) for a in range(40)]
CURVE = bezier((2, 20), (6, 0), (16, 26), (22, 4))
CLOSED_CURVE = bezier((3, 18), (4, 0), (20, 2), (21, 14)) + bezier((21, 14), (22, 22), (8, 24), (3, 18))
ZIGZAG = [(2, 19), (7, 6), (12, 15), (17, 4), (22, 13)]
POLYGON = [(3, 18), (6, 5), (13, 3), (21, 9), (18, 20)]


def picture(x, y):
    # A framed picture: a sun over two hills.
    if not (2 <= x <= 22 and 4 <= y <= 20):
        return None
    if x < 3.4 or x > 20.6 or y < 5.4 or y > 18.6:
        return INK
    if math.hypot(x - 16, y - 9) < 2.2:
        return (245, 190, 40, 255)
    if y > 18.6 - max(0.0, 8 - abs(x - 8) * 1.1) or y > 18.6 - max(0.0, 5 - abs(x - 15) * 0.9):
        return (80, 160, 80, 255)
    return (200, 225, 250, 255)


def pipe(x, y):
    if 8 <= y <= 16 and 2 <= x <= 22:
        if y < 9.2 or y > 14.8:
            return INK
        return (175, 215, 250, 255) if abs(y - 11) < 1.2 else WATER
    return None


def flow(x, y):
    for x0 in (6, 14):
        if inside_polygon(x, y, [(x0, 10), (x0 + 5, 12), (x0, 14)]):
            return (250, 250, 250, 255)
    return pipe(x, y)


def table(x, y):
    if not (2 <= x <= 22 and 4 <= y <= 20):
        return None
    if any(abs(x - gx) < 0.8 for gx in (2.6, 9.3, 16, 21.4)) or any(abs(y - gy) < 0.8 for gy in (4.6, 10, 15, 19.4)):
        return INK
    return (220, 235, 250, 255) if y > 10 else (170, 200, 235, 255)


def report(x, y):
    if not (4 <= x <= 20 and 2 <= y <= 22):
        return None
    if x < 5.4 or x > 18.6 or y < 3.4 or y > 20.6:
        return INK
    for row in (7, 10, 13, 16):
        if abs(y - row) < 0.7 and 7 <= x <= (17 if row != 16 else 13):
            return (90, 110, 150, 255)
    return (255, 255, 255, 255)


def event(x, y):
    # A warning triangle with its mark.
    tri = [(12, 2), (22, 21), (2, 21)]
    if near_polyline(x, y, tri + [tri[0]], 1.8):
        return INK
    if inside_polygon(x, y, tri):
        if bar(x, y, 11, 13, 8, 15) or math.hypot(x - 12, y - 18) < 1.2:
            return INK
        return (250, 200, 40, 255)
    return None


def text_tool(x, y):
    if near_polyline(x, y, [(3, 3), (21, 3), (21, 21), (3, 21), (3, 3)], 1.0):
        return (120, 130, 150, 255)
    if bar(x, y, 6, 18, 6, 8.5) or bar(x, y, 10.8, 13.2, 6, 18):
        return INK
    return None


def button(x, y):
    if not (2 <= x <= 22 and 6 <= y <= 18):
        return None
    if x > 21 or y > 17:
        return (90, 90, 100, 255)
    if x < 3 or y < 7:
        return (255, 255, 255, 255)
    if bar(x, y, 8, 16, 11, 13):
        return INK
    return (205, 210, 220, 255)


TOOL_PICTURES = [
    ("pointer", outlined([(5, 2), (5, 19), (9, 15), (12, 22), (15, 21), (12, 14), (18, 14)], (255, 255, 255, 255))),
    ("lc_line", stroked([(3, 20), (21, 4)], 2.0)),
    ("lc_rect", outlined(box(3, 5, 21, 19))),
    ("lc_rect_rounded", outlined(rounded_rect(3, 5, 21, 19, 4))),
    ("lc_ellipse", outlined(ELLIPSE)),
    ("lc_texttoolbox", text_tool),
    ("lc_freeline_unfilled", stroked(WAVE)),
    ("lc_freeline", outlined(BLOB)),
    ("lc_circlepie", outlined([(12, 12)] + arc_points(12, 12, 9, 30, 300))),
    ("lc_circlearc", stroked(arc_points(12, 13, 9, 20, 200), 2.0)),
    ("lc_circlecut", outlined(arc_points(12, 13, 9, 230, 490))),
    ("lc_polygon_unfilled", stroked(ZIGZAG)),
    ("lc_polygon", outlined(POLYGON)),
    ("lc_bezier_unfilled", stroked(CURVE)),
    ("lc_bezierfill", outlined(CLOSED_CURVE)),
    ("lch_insertpushbutton", button),
    # The style list's entries.
    ("pushbutton", button),
    ("lc_graphicfilterposter", picture),
    ("lc_actionmode", layered(filled(arrow_head((22, 6), (14, 10)), ACCENT),
                              stroked(bezier((3, 20), (6, 8), (12, 14), (19, 7)), 1.6, ACCENT),
                              lambda x, y: INK if math.hypot(x - 3, y - 20) < 2.2 else None)),
    ("lc_water", pipe),
    ("lc_waterflow", flow),
    ("lc_calloutshapes.rectangular-callout",
     outlined([(3, 3), (21, 3), (21, 15), (12, 15), (6, 21), (8, 15), (3, 15)], (255, 250, 200, 255))),
    ("lc_measureline", layered(stroked([(3, 7), (3, 19)]), stroked([(21, 7), (21, 19)]),
                               filled(arrow_head((3.5, 13), (12, 13))), filled(arrow_head((20.5, 13), (12, 13))),
                               stroked([(4, 13), (20, 13)], 1.2))),
    ("lc_connectorarrowend", layered(node(2, 2, 9, 8), filled(arrow_head((21, 21), (6, 8))),
                                     stroked([(6, 8), (18, 18.5)]))),
    ("lc_connectorcurve", layered(node(2, 2, 9, 8), node(15, 16, 22, 22),
                                  stroked(bezier((9, 5), (20, 4), (4, 19), (15, 19))))),
    ("lc_connectorlines", layered(node(2, 2, 9, 8), node(15, 16, 22, 22),
                                  stroked([(9, 5), (12, 5), (12, 19), (15, 19)]))),
    ("lc_connectorline", layered(node(2, 2, 9, 8), node(15, 16, 22, 22), stroked([(8, 8), (16, 16)]))),
    ("lc_addtable", table),
    ("drawreport", report),
    ("drawevent", event),
    # The objects tree's kind pictures.
    ("layer-object", layered(outlined(box(7, 3, 21, 13), (200, 215, 235, 255)),
                             outlined(box(3, 9, 17, 20), FILL))),
    ("shape_pline", stroked(ZIGZAG)),
    ("shape_rect", outlined(box(4, 6, 20, 18))),
    ("shape_ellipse", outlined(ELLIPSE)),
    ("shape_polygon", outlined(POLYGON)),
    ("shape_patj", outlined(CLOSED_CURVE)),
    ("lc_text", lambda x, y: INK if (bar(x, y, 5, 19, 4, 6.5) or bar(x, y, 10.8, 13.2, 4, 20)) else None),
]


# The page editor's cursors, 24 x 24 with the hot spot in the centre.
def rotate_cursor(x, y):
    r = math.hypot(x - 12, y - 12)
    a = math.degrees(math.atan2(y - 12, x - 12)) % 360
    if 6.5 <= r <= 8.5 and not 300 <= a <= 345:
        return INK
    if inside_polygon(x, y, [(19, 4), (21, 11), (14, 9)]):
        return INK
    return None


CURSOR_PICTURES = [
    # the screen colour picker's pipette, its tip at (0, 20)
    ("pick_color", layered(stroked([(0.5, 20.5), (8, 13)], 1.4),
                           outlined([(7, 12), (13, 6), (16, 9), (10, 15)], (235, 240, 245, 255)),
                           stroked([(12, 4), (18, 10)], 2.2),
                           outlined(arc_points(18.5, 4.5, 3.4, 0, 360), (200, 60, 50, 255)))),
    ("sc_rotate", rotate_cursor),
    ("anchor", layered(stroked([(12, 3), (12, 21)]), stroked([(7, 7), (17, 7)]),
                       stroked(arc_points(12, 14, 7, 20, 160), 1.6))),
    ("lc_line_diagonal", layered(stroked([(12, 2), (12, 9)], 1.2), stroked([(12, 15), (12, 22)], 1.2),
                                 stroked([(2, 12), (9, 12)], 1.2), stroked([(15, 12), (22, 12)], 1.2),
                                 stroked([(14, 21), (22, 14)], 1.4))),
    ("application-x-voz-element", layered(outlined(box(7, 7, 17, 17), (255, 127, 2, 255)),
                                          stroked([(12, 1), (12, 6)], 1.2), stroked([(12, 18), (12, 23)], 1.2))),
    ("tablerow", layered(filled(arrow_head((22, 12), (15, 12))), stroked([(2, 8), (15, 8)], 1.2),
                         stroked([(2, 16), (15, 16)], 1.2), stroked([(2, 12), (16, 12)], 1.6))),
    ("tablecol", layered(filled(arrow_head((12, 22), (12, 15))), stroked([(8, 2), (8, 15)], 1.2),
                         stroked([(16, 2), (16, 15)], 1.2), stroked([(12, 2), (12, 16)], 1.6))),
]


def write_icon(name, w, h, shade):
    """The picture at its size and, drawn from the same shapes, at twice it
    ("name@2x.png"), which Qt takes on screens of device pixel ratio 2."""
    write_png(name, w, h, render(w, h, shade))
    stem, ext = os.path.splitext(name)
    write_png(stem + "@2x" + ext, 2 * w, 2 * h, render(2 * w, 2 * h, lambda x, y: shade(x / 2.0, y / 2.0)))


if __name__ == "__main__":
    write_icon("pj_drive.png", 16, 16, drive)
    write_icon("pj_mysql.png", 16, 16, database)
    write_icon("pj_node.png", 16, 16, system_node)
    write_icon("screenp.png", 96, 96, screen)
    write_icon("exchange.png", 24, 24, exchange)
    write_png("hminetwork.png", BAND_W, BAND_H, render(BAND_W, BAND_H, network, ss=2))
    write_ico("app.ico", 32, 32, render(32, 32, app))
    write_icon("pj_com.png", 64, 64, serial)
    write_icon("pj_net.png", 64, 64, net)
    write_icon("pj_bus.png", 64, 64, bus)
    write_icon("pj_opc.png", 64, 64, opc)
    write_icon("icon_modify.png", 16, 16, modify)
    write_icon("icon_delete.png", 16, 16, delete)
    for name, shade in (("data_add", data_add), ("data_rowcopy", data_rowcopy), ("data_delete", data_delete)):
        write_icon(name + ".png", 16, 16, shade)
    for name, shade in (("1cut", cut), ("1copy", copy), ("1paste", paste), ("1textbold", bold),
                        ("1textitalic", italic), ("1textunder", underline), ("1textleft", align_left),
                        ("1textcenter", align_center), ("1textright", align_right),
                        ("1textjustify", align_justify), ("1fontColor", font_color)):
        write_icon(name + ".png", 16, 16, shade)
    for name, shade in TOOL_PICTURES:
        write_icon(name + ".png", 24, 24, shade)
    for name, shade in CURSOR_PICTURES:
        write_png(name + ".png", 24, 24, render(24, 24, shade))
