#!/usr/bin/env python3
"""Writes the note tree's bitmaps into resources/: the strip of 623 built-in 16 x 16 note
icons (152) and the three check-box state images (151). The icons are generated: simple
shapes in distinct colours, so that each index shows a different picture. Both are 24-bit
bitmaps whose magenta top-left pixel is the key colour the program replaces."""
import colorsys
import os
import struct

SIZE = 16
ICONS = 623
KEY = (255, 0, 255)
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def blank():
    return [[KEY for _ in range(SIZE)] for _ in range(SIZE)]


def fill(img, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, SIZE)):
        for x in range(max(x0, 0), min(x1, SIZE)):
            img[y][x] = colour


def shape(img, kind, colour, dark):
    if kind == 0:  # page
        fill(img, 3, 1, 13, 15, dark)
        fill(img, 4, 2, 12, 14, colour)
    elif kind == 1:  # disc
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x - 7.5) ** 2 + (y - 7.5) ** 2
                if d <= 42:
                    img[y][x] = colour if d <= 30 else dark
    elif kind == 2:  # diamond
        for y in range(SIZE):
            for x in range(SIZE):
                d = abs(x - 7.5) + abs(y - 7.5)
                if d <= 7.5:
                    img[y][x] = colour if d <= 6 else dark
    elif kind == 3:  # triangle
        for y in range(2, 15):
            half = (y - 2) * 7 // 12
            fill(img, 7 - half, y, 9 + half, y + 1, colour)
        fill(img, 1, 14, 15, 15, dark)
    elif kind == 4:  # cross
        fill(img, 6, 1, 10, 15, colour)
        fill(img, 1, 6, 15, 10, colour)
        fill(img, 7, 2, 9, 14, dark)
    elif kind == 5:  # folder
        fill(img, 1, 3, 7, 5, dark)
        fill(img, 1, 5, 15, 14, dark)
        fill(img, 2, 6, 14, 13, colour)
    elif kind == 6:  # bars
        for i, h in enumerate((6, 10, 13)):
            fill(img, 2 + i * 4, 15 - h, 5 + i * 4, 15, colour)
        fill(img, 1, 15, 15, 16, dark)
    else:  # square with a dot
        fill(img, 1, 1, 15, 15, dark)
        fill(img, 2, 2, 14, 14, colour)
        fill(img, 6, 6, 10, 10, dark)
    img[0][0] = KEY


def icon(index):
    img = blank()
    kind = index % 8
    group = index // 8
    hue = (group * 0.381966) % 1.0
    light = 0.45 + 0.25 * ((group // 13) % 2)
    r, g, b = colorsys.hls_to_rgb(hue, light, 0.85)
    colour = (int(r * 255), int(g * 255), int(b * 255))
    if colour == KEY:
        colour = (254, 0, 254)
    dark = tuple(c // 3 for c in colour)
    shape(img, kind, colour, dark)
    return img


def check_box(checked):
    img = blank()
    if checked is None:
        return img
    fill(img, 2, 2, 14, 14, (64, 64, 64))
    fill(img, 3, 3, 13, 13, (255, 255, 255))
    if checked:
        for x, y in ((4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)):
            fill(img, x, y, x + 1, y + 2, (0, 0, 0))
    return img


def write_strip(path, images):
    width = SIZE * len(images)
    rows = []
    for y in reversed(range(SIZE)):
        row = b"".join(struct.pack("BBB", *reversed(img[y][x])) for img in images for x in range(SIZE))
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    write_strip(os.path.join(ROOT, "NoteIcons.bmp"), [icon(i) for i in range(ICONS)])
    write_strip(os.path.join(ROOT, "TreeCheckBoxes.bmp"), [check_box(None), check_box(False), check_box(True)])
