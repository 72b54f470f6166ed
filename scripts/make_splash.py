#!/usr/bin/python3
"""Draws the designer's splash picture, kernel/items/images/splash.png.

Run by hand after changing the design: /usr/bin/python3 scripts/make_splash.py
Needs python3-pil and fonts-dejavu-core.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

W, H = 480, 300
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "kernel", "items", "images", "splash.png")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_LIGHT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

img = Image.new("RGB", (W, H))
d = ImageDraw.Draw(img)
# Night-blue ramp, top to bottom.
for y in range(H):
    t = y / (H - 1)
    d.line([(0, y), (W, y)], fill=(int(18 + 10 * t), int(40 + 30 * t), int(74 + 40 * t)))

# A faint drawing grid, as the page editor shows it.
for x in range(0, W, 24):
    d.line([(x, 0), (x, H)], fill=(40, 72, 112))
for y in range(0, H, 24):
    d.line([(0, y), (W, y)], fill=(40, 72, 112))

# A panel with a gauge, a tank and a lamp.
d.rounded_rectangle([300, 40, 452, 200], radius=10, fill=(226, 232, 238), outline=(250, 250, 250), width=3)
cx, cy, r = 376, 112, 52
d.pieslice([cx - r, cy - r, cx + r, cy + r], 150, 390, fill=(60, 70, 84))
d.pieslice([cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8], 150, 390, fill=(226, 232, 238))
d.arc([cx - r, cy - r, cx + r, cy + r], 150, 300, fill=(46, 170, 90), width=8)
d.arc([cx - r, cy - r, cx + r, cy + r], 300, 350, fill=(240, 180, 40), width=8)
d.arc([cx - r, cy - r, cx + r, cy + r], 350, 390, fill=(220, 60, 50), width=8)
a = math.radians(310)
d.line([(cx, cy), (cx + 40 * math.cos(a), cy + 40 * math.sin(a))], fill=(30, 30, 30), width=4)
d.ellipse([cx - 6, cy - 6, cx + 6, cy + 6], fill=(30, 30, 30))
d.rectangle([322, 150, 362, 190], fill=(190, 200, 210), outline=(90, 100, 110))
d.rectangle([323, 168, 361, 189], fill=(40, 130, 220))
d.ellipse([404, 156, 432, 184], fill=(60, 210, 90), outline=(30, 90, 40), width=2)

# Connector lines from the panel into the drawing.
d.line([(300, 170), (250, 170), (250, 240), (200, 240)], fill=(120, 200, 255), width=3)
d.rectangle([170, 226, 200, 254], outline=(120, 200, 255), width=3)

big = ImageFont.truetype(FONT, 40)
small = ImageFont.truetype(FONT_LIGHT, 15)
d.text((28, 70), "Panelwright", font=big, fill=(255, 255, 255))
d.text((30, 124), "Operator panel designer", font=small, fill=(180, 210, 240))
d.line([(30, 150), (262, 150)], fill=(240, 180, 40), width=3)

img.save(OUT, optimize=True)
print(OUT)
