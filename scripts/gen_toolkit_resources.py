#!/usr/bin/env python3
"""Writes the toolkit's small images into resources/: the OK and Cancel button icons
(179, 178) and the tray icon (108); and the window tests' strip of four coloured squares
into tests/support/. Each is drawn from a few shapes on a 16 x 16 grid and stored as a
24-bit icon or a 16-colour bitmap."""
import os
import struct

SIZE = 16
SILVER = (192, 192, 192)
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support")


def blank(colour=None, size=SIZE):
    return [[colour for _ in range(size)] for _ in range(size)]


def fill(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            img[y][x] = colour


def line(img, points, colour, width=2):
    size = len(img)
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        steps = max(abs(xb - xa), abs(yb - ya))
        for i in range(steps + 1):
            x = xa + (xb - xa) * i // steps
            y = ya + (yb - ya) * i // steps
            fill(img, x, y, min(x + width, size), min(y + width, size), colour)


def check_mark():
    img = blank()
    line(img, [(2, 8), (6, 12), (13, 3)], (0, 128, 0), 3)
    return img


def cross():
    img = blank()
    line(img, [(2, 2), (12, 12)], (192, 0, 0), 3)
    line(img, [(12, 2), (2, 12)], (192, 0, 0), 3)
    return img


def notebook():
    img = blank()
    fill(img, 2, 1, 14, 15, (0, 0, 128))
    fill(img, 4, 2, 13, 14, (255, 255, 255))
    for y in (4, 7, 10):
        fill(img, 5, y, 12, y + 1, (0, 0, 128))
    return img


def bottom_up_rows(img, background):
    rows = []
    for row in reversed(img):
        rows.append(b"".join(struct.pack("BBB", *(reversed(p or background))) for p in row))
    return rows


def write_icon(name, img):
    colour = b"".join(bottom_up_rows(img, (0, 0, 0)))
    mask = b""
    for row in reversed(img):
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (15 - x)
        mask += struct.pack(">H", bits) + b"\0\0"
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 22) + image
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(data)


# The 16 standard colours: a 16-colour strip keeps the menus' images in the low-colour
# path, where the system colours replace the standard greys.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def write_strip(path, images):
    width = SIZE * len(images)
    rows = []
    for y in reversed(range(SIZE)):
        indices = [VGA.index(img[y][x] or SILVER) for img in images for x in range(SIZE)]
        row = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, width, 2))
        rows.append(row + b"\0" * (-len(row) % 4))
    pixels = b"".join(rows)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 4, 0, len(pixels), 0, 0, 16, 16)
    offset = 14 + len(info) + len(palette)
    data = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + palette + pixels
    with open(path, "wb") as f:
        f.write(data)


def solid(colour):
    img = blank()
    fill(img, 3, 3, 13, 13, colour)
    return img


if __name__ == "__main__":
    write_icon("OK.ico", check_mark())
    write_icon("Cancel.ico", cross())
    write_icon("Tray.ico", notebook())
    # Undo, Cut, Copy, Paste of the tests' edit strip; each a square of its own colour on silver.
    write_strip(os.path.join(TESTS, "TestSquares.bmp"),
                [solid((255, 0, 0)), solid((0, 255, 0)), solid((0, 0, 255)), solid((255, 255, 0))])
