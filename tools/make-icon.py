#!/usr/bin/env python3
"""Draws the program's main icon into window/icons/merge-demo-SIZE.png.

Two ascending rows of bars, one blue and one orange, above an arrow and the
merged row in which their bars alternate. The small sizes (16 to 24 pixels)
show the merged row alone, which stays readable at 16 pixels. The sizes are
the ones Windows takes a program's icon in: the small icon (16 pixels) and
the large one (32) at 100, 125, 150 and 200 % (16, 20, 24, 32 and 32, 40,
48, 64), and Explorer's larger views (48, 128, 256); and for the site, the
sizes an installed web program takes (192 and 512), with one more of 512
pixels that may be masked to any shape (merge-demo-maskable-512.png: the
background to every edge, the drawing inside the middle 80 % circle).
Standard library only; run it from anywhere after changing the drawing, and
commit its output:

    python3 tools/make-icon.py
"""

import os
import struct
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 192, 256, 512)
MASKABLE = 512
# The part of a maskable icon that every mask keeps: a circle of 80 % of its
# width. The drawing is scaled into it around the middle.
MASKABLE_SCALE = 0.62
SAMPLES = 4  # per pixel and axis, for smooth edges

BACKGROUND = (0x1F, 0x3F, 0x66)
BLUE = (0x7F, 0xC4, 0xFF)
ORANGE = (0xFF, 0xA8, 0x3D)
WHITE = (0xF4, 0xF6, 0xF8)


def rounded_square(x, y, margin=0.03, radius=0.18):
    """Whether (x, y), in units of the icon's width, lies in the background."""
    lo, hi = margin + radius, 1 - margin - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return dx * dx + dy * dy <= radius * radius and margin <= x <= 1 - margin and margin <= y <= 1 - margin


def bar(left, width, bottom, height, colour):
    return ("rect", (left, bottom - height, left + width, bottom), colour)


def bar_row(values, colours, left, right, bottom, unit, gap):
    width = (right - left - gap * (len(values) - 1)) / len(values)
    return [bar(left + i * (width + gap), width, bottom, v * unit, c)
            for i, (v, c) in enumerate(zip(values, colours))]


def shapes(size):
    if size <= 24:
        return bar_row([1, 2, 3, 4], [BLUE, ORANGE, BLUE, ORANGE], 0.16, 0.84, 0.82, 0.15, 0.06)
    drawn = []
    drawn += bar_row([1, 3, 5], [BLUE] * 3, 0.13, 0.45, 0.42, 0.055, 0.04)
    drawn += bar_row([2, 4, 6], [ORANGE] * 3, 0.55, 0.87, 0.42, 0.055, 0.04)
    drawn.append(("triangle", ((0.39, 0.48), (0.61, 0.48), (0.50, 0.58)), WHITE))
    drawn += bar_row([1, 2, 3, 4, 5, 6], [BLUE, ORANGE] * 3, 0.13, 0.87, 0.87, 0.044, 0.035)
    return drawn


def inside(shape, x, y):
    kind, geometry, _ = shape
    if kind == "rect":
        x0, y0, x1, y1 = geometry
        return x0 <= x < x1 and y0 <= y < y1
    (ax, ay), (bx, by), (cx, cy) = geometry
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def render(size, maskable=False):
    drawn = shapes(size)
    rows = []
    step = 1 / (size * SAMPLES)
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                y = (py * SAMPLES + sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    if maskable:
                        x = 0.5 + (x - 0.5) / MASKABLE_SCALE
                        y_drawn = 0.5 + (y - 0.5) / MASKABLE_SCALE
                    else:
                        y_drawn = y
                        if not rounded_square(x, y):
                            continue
                    colour = BACKGROUND
                    for shape in drawn:
                        if inside(shape, x, y_drawn):
                            colour = shape[2]
                    r += colour[0]
                    g += colour[1]
                    b += colour[2]
                    a += 1
            if a:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES**2)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        path = os.path.join(folder, f"merge-demo-{size}.png")
        with open(path, "wb") as out:
            out.write(png(size, render(size)))
        print(os.path.normpath(path))
    path = os.path.join(folder, f"merge-demo-maskable-{MASKABLE}.png")
    with open(path, "wb") as out:
        out.write(png(MASKABLE, render(MASKABLE, maskable=True)))
    print(os.path.normpath(path))


if __name__ == "__main__":
    main()
