#!/usr/bin/python3
# Draws the picture placeholder "lc_graphicfilterposter.png": a framed
# landscape (sky, sun, two hills) of 32 x 32 pixels. Run it here with
# python3-pil to remake the file; the output is committed.
from PIL import Image, ImageDraw

img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
d = ImageDraw.Draw(img)
d.rectangle([1, 3, 30, 28], fill=(200, 225, 245, 255), outline=(70, 90, 120, 255))
d.ellipse([19, 7, 25, 13], fill=(250, 200, 40, 255))
d.polygon([(2, 27), (11, 13), (20, 27)], fill=(70, 140, 70, 255))
d.polygon([(12, 27), (21, 17), (29, 27)], fill=(50, 110, 60, 255))
img.save("lc_graphicfilterposter.png", optimize=True)
