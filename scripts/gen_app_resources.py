#!/usr/bin/env python3
"""Writes the application dialogs' pictures into resources/: the about box's background
(148, 495 x 194) and the tip dialog's bulb (145, 32 x 32), both 24-bit bitmaps."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def write_bmp(name, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - width * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(header + info + data)


def about(x, y):
    # A pale sky gradient with a band of soft waves near the bottom.
    t = y / 193.0
    r, g, b = int(235 - 40 * t), int(244 - 30 * t), 255
    wave = 150 + int(12 * ((x % 60) / 60.0 - 0.5) ** 2 * 4)
    if y > wave:
        r, g, b = int(r * 0.85), int(g * 0.9), int(b * 0.95)
    return r, g, b


def bulb(x, y):
    cx, cy = 16, 12
    if (x - cx) ** 2 + (y - cy) ** 2 <= 81:
        return 255, 230, 80
    if 12 <= x <= 20 and 21 <= y <= 27:
        return 150, 150, 150 if y % 2 else 120
    return 255, 255, 255


if __name__ == "__main__":
    write_bmp("About.bmp", 495, 194, about)
    write_bmp("TipBulb.bmp", 32, 32, bulb)
