#!/usr/bin/env python3
"""Writes the main frame's toolbar image strips into resources/: one 24-bit bitmap per
bar, one 16 x 16 picture per button (24 x 24 for the navigate bar) in button order,
drawn from simple shapes on magenta, which the bars make transparent."""
from gen_app_resources import write_bmp
from gen_toolkit_resources import blank, fill, line

MAGENTA = (255, 0, 255)
K = (0, 0, 0)
DK = (64, 64, 64)
G = (128, 128, 128)
LG = (200, 200, 200)
W = (255, 255, 255)
NAVY = (0, 0, 128)
BLUE = (0, 90, 200)
SKY = (130, 190, 245)
RED = (200, 0, 0)
GREEN = (0, 140, 0)
YELLOW = (250, 210, 60)
DYELLOW = (180, 130, 0)
BROWN = (150, 90, 30)
ORANGE = (240, 140, 0)


# ---- drawing primitives (coordinates inclusive) ----

def px(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img):
        img[y][x] = c


def box(img, x0, y0, x1, y1, edge, inside=None):
    if inside:
        fill(img, x0, y0, x1 + 1, y1 + 1, inside)
    for x in range(x0, x1 + 1):
        px(img, x, y0, edge)
        px(img, x, y1, edge)
    for y in range(y0, y1 + 1):
        px(img, x0, y, edge)
        px(img, x1, y, edge)


def thin(img, points, c):
    line(img, points, c, 1)


def ring(img, cx, cy, r, c, inside=None):
    for y in range(len(img)):
        for x in range(len(img)):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if inside and d < r - 0.5:
                img[y][x] = inside
            elif abs(d - r) < 0.6:
                img[y][x] = c


def glyph(img, x, y, rows, c):
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "#":
                px(img, x + dx, y + dy, c)


def text_lines(img, x0, x1, ys, c=G):
    for y in ys:
        fill(img, x0, y, x1 + 1, y + 1, c)


# Letters: bold capitals 7 wide, small ones 3 x 5.
BIG = {
    "B": ["######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######."],
    "I": ["..#####", "....##.", "...##..", "...##..", "..##...", "..##...", ".##....", "#####.."],
    "U": ["##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."],
    "S": [".#####.", "##...##", "##.....", ".#####.", ".....##", ".....##", "##...##", ".#####."],
    "A": ["..###..", ".##.##.", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"],
    "F": ["#######", "##.....", "##.....", "######.", "##.....", "##.....", "##.....", "##....."],
}
MID = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
}
SMALL = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "a": ["...", "##.", "..#", "###", "###"],
    "b": ["#..", "#..", "##.", "#.#", "##."],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    ".": ["...", "...", "...", "...", ".#."],
    "@": [".##.", "#..#", "#.##", "#.##", "#...", ".###"],
    "<": ["..#", ".#.", "#..", ".#.", "..#"],
    ">": ["#..", ".#.", "..#", ".#.", "#.."],
    "=": ["...", "###", "...", "###", "..."],
}


def letter(ch, colour=K, bar=None):
    img = blank()
    glyph(img, 4, 2, BIG[ch], colour)
    if bar:
        fill(img, 2, 12, 14, 15, bar)
    return img


def small_text(img, x, y, text, c=K, font=SMALL):
    for ch in text:
        glyph(img, x, y, font[ch], c)
        x += len(font[ch][0]) + 1


# ---- building blocks ----

def page(img, x0=3, y0=1, x1=12, y1=14, lines=True):
    box(img, x0, y0, x1, y1, DK, W)
    for i in range(3):  # folded corner
        for j in range(3 - i):
            px(img, x1 - j, y0 + i, None)
    thin(img, [(x1 - 3, y0), (x1 - 3, y0 + 3), (x1, y0 + 3)], DK)
    if lines:
        text_lines(img, x0 + 2, x1 - 2, range(y0 + 5, y1 - 1, 2))


def folder(img, x0=1, y0=3, x1=14, y1=13, colour=YELLOW):
    fill(img, x0, y0, x0 + 5, y0 + 2, colour)
    box(img, x0, y0 + 1, x1, y1, DYELLOW, colour)
    thin(img, [(x0, y0), (x0 + 4, y0)], DYELLOW)


def star(img, x, y, c=ORANGE):
    for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1), (-2, 0), (2, 0), (0, -2), (0, 2)):
        px(img, x + dx, y + dy, c)
    for dx, dy in ((-1, -1), (1, 1), (-1, 1), (1, -1)):
        px(img, x + dx, y + dy, YELLOW)


def cross_mark(img, x, y, n=4, c=RED):
    line(img, [(x, y), (x + n, y + n)], c, 2)
    line(img, [(x + n, y), (x, y + n)], c, 2)


def plus_mark(img, x, y, c=GREEN):
    fill(img, x - 2, y, x + 3, y + 1, c)
    fill(img, x, y - 2, x + 1, y + 3, c)


def minus_mark(img, x, y, c=RED):
    fill(img, x - 2, y, x + 3, y + 1, c)


def arrow(img, direction, x0, y0, n, c=GREEN):
    """A solid arrow in an n x n square at (x0, y0) pointing left, right, up or down."""
    half, shaft = n // 2, max(1, n // 5)
    for i in range(half + 1):  # head: a triangle over half the length
        for j in range(-i, i + 1):
            a, b = i, half + j
            pos = {"left": (x0 + a, y0 + b), "right": (x0 + n - 1 - a, y0 + b),
                   "up": (x0 + b, y0 + a), "down": (x0 + b, y0 + n - 1 - a)}[direction]
            px(img, pos[0], pos[1], c)
    for i in range(half, n):  # shaft
        for j in range(-shaft, shaft + 1):
            pos = {"left": (x0 + i, y0 + half + j), "right": (x0 + n - 1 - i, y0 + half + j),
                   "up": (x0 + half + j, y0 + i), "down": (x0 + half + j, y0 + n - 1 - i)}[direction]
            px(img, pos[0], pos[1], c)


def magnifier(img, cx=6, cy=6, r=4):
    ring(img, cx, cy, r, DK, SKY)
    line(img, [(int(cx + r - 1), int(cy + r - 1)), (14, 14)], BROWN, 2)


def envelope(img, y0=4):
    box(img, 1, y0, 14, y0 + 8, DK, W)
    thin(img, [(1, y0), (7, y0 + 5), (8, y0 + 5), (14, y0)], DK)


def calendar(img):
    box(img, 1, 2, 14, 14, DK, W)
    fill(img, 2, 3, 14, 6, RED)
    for y in (8, 11):
        for x in (3, 6, 9, 12):
            fill(img, x, y, x + 2, y + 2, G)


def clipboard(img):
    box(img, 2, 2, 13, 15, BROWN, (200, 150, 80))
    box(img, 4, 4, 11, 14, G, W)
    fill(img, 5, 1, 11, 4, DK)


def table_grid(img, x0=1, y0=2, x1=14, y1=13):
    box(img, x0, y0, x1, y1, DK, W)
    fill(img, x0 + 1, y0 + 1, x1, y0 + 4, SKY)
    for x in range(x0 + 4, x1, 4):
        thin(img, [(x, y0), (x, y1)], DK)
    for y in range(y0 + 4, y1, 3):
        thin(img, [(x0, y), (x1, y)], DK)


def align_lines(img, kind):
    widths = [12, 8, 12, 6, 12]
    for i, w in enumerate(widths):
        if kind == "justify":
            w = 12
        x0 = {"left": 2, "center": 2 + (12 - w) // 2, "right": 14 - w, "justify": 2}[kind]
        fill(img, x0, 2 + i * 3, x0 + w, 3 + i * 3, K)


def pencil(img, x=13, y=2):
    line(img, [(x, y), (x - 8, y + 8)], ORANGE, 2)
    px(img, x - 9, y + 10, K)
    px(img, x - 8, y + 9, K)


def link_chain(img):
    box(img, 1, 6, 8, 10, BLUE)
    box(img, 7, 5, 14, 9, BLUE)
    box(img, 2, 7, 7, 9, BLUE)


def globe(img):
    ring(img, 7, 7, 6, BLUE, SKY)
    thin(img, [(1, 7), (13, 7)], BLUE)
    thin(img, [(7, 1), (7, 13)], BLUE)
    fill(img, 4, 4, 7, 7, GREEN)
    fill(img, 8, 9, 11, 11, GREEN)


def bucket(img, colour=YELLOW):
    box(img, 3, 5, 10, 12, DK, LG)
    thin(img, [(4, 4), (6, 1), (9, 4)], DK)
    fill(img, 11, 7, 13, 13, colour)
    fill(img, 2, 13, 15, 16, colour)


def paper_clip(img):
    thin(img, [(9, 13), (5, 13), (5, 3), (11, 3), (11, 12)], G)
    thin(img, [(8, 11), (8, 5)], G)


# ---- the pictures, one per button kind ----

def p_new():
    img = blank(); page(img, 2, 2, 11, 15); star(img, 12, 3); return img


def p_open():
    img = blank(); folder(img, 0, 3, 12, 13)
    line(img, [(3, 8), (15, 8), (12, 13), (1, 13)], DYELLOW, 1)
    fill(img, 4, 9, 14, 13, (255, 230, 120))
    arrow(img, "right", 9, 0, 6, GREEN)
    return img


def p_save():
    img = blank(); box(img, 1, 1, 14, 14, NAVY, BLUE); fill(img, 4, 2, 12, 7, W)
    fill(img, 5, 10, 11, 14, LG); fill(img, 9, 11, 10, 13, NAVY); return img


def p_close():
    img = blank(); page(img, 2, 1, 11, 14); cross_mark(img, 9, 9, 5); return img


def p_cut():
    img = blank(); line(img, [(5, 1), (9, 9)], G, 2); line(img, [(10, 1), (6, 9)], G, 2)
    ring(img, 4, 12, 2.5, RED); ring(img, 11, 12, 2.5, RED); return img


def p_copy():
    img = blank(); page(img, 1, 1, 9, 11, False); page(img, 6, 4, 14, 15); return img


def p_paste():
    img = blank(); clipboard(img); page(img, 7, 6, 15, 15, True); return img


def p_undo():
    img = blank(); thin(img, [(5, 5), (10, 5), (13, 8), (13, 10), (10, 13), (6, 13)], BLUE)
    thin(img, [(5, 6), (10, 6), (12, 8), (12, 10), (10, 12), (6, 12)], BLUE)
    arrow(img, "left", 0, 1, 7, BLUE); return img


def p_redo():
    img = p_undo()
    return [list(reversed(row)) for row in img]


def p_find():
    img = blank(); magnifier(img); return img


def p_datetime():
    img = blank(); calendar(img); return img


def p_calculate():
    img = blank(); box(img, 3, 1, 12, 14, DK, LG); fill(img, 5, 3, 11, 6, (200, 230, 200))
    for y in (8, 11):
        for x in (5, 8):
            fill(img, x, y, x + 2, y + 2, DK)
    fill(img, 10, 8, 11, 13, RED); return img


def p_about():
    img = blank(); ring(img, 7.5, 7.5, 6.5, NAVY, BLUE)
    fill(img, 7, 3, 9, 5, W); fill(img, 7, 6, 9, 12, W); return img


def p_help():
    img = blank(); ring(img, 7.5, 7.5, 6.5, NAVY, BLUE)
    glyph(img, 5, 3, [".####.", "##..##", "....##", "...##.", "..##..", "......", "..##.."], W); return img


def p_paragraph():
    img = blank(); fill(img, 4, 2, 9, 8, NAVY); fill(img, 9, 2, 13, 3, NAVY)
    fill(img, 9, 2, 10, 15, NAVY); fill(img, 11, 2, 12, 15, NAVY); return img


def p_styles():
    img = blank(); glyph(img, 1, 2, SMALL["A"], NAVY); glyph(img, 5, 2, SMALL["a"], NAVY)
    text_lines(img, 1, 14, (9, 11, 13), G); fill(img, 1, 9, 15, 10, BLUE); return img


def p_font():
    img = blank(); glyph(img, 1, 3, BIG["A"], NAVY); glyph(img, 10, 6, SMALL["A"], RED)
    return img


def p_font_size():
    img = blank(); glyph(img, 0, 5, BIG["A"], NAVY); arrow(img, "up", 9, 1, 6, GREEN)
    arrow(img, "down", 9, 9, 6, RED); return img


def p_bullets():
    img = blank()
    for y in (2, 7, 12):
        fill(img, 1, y, 4, y + 3, BLUE); fill(img, 6, y + 1, 15, y + 2, K)
    return img


def p_numbers():
    img = blank()
    for y, d in ((1, "1"), (6, "2"), (11, "3")):
        glyph(img, 1, y, SMALL[d], BLUE); fill(img, 6, y + 2, 15, y + 3, K)
    return img


def p_indent(outward=False):
    img = blank(); text_lines(img, 7, 14, (2, 5, 8, 11, 14), K)
    arrow(img, "left" if outward else "right", 0, 5, 6, BLUE); return img


def p_wrap(ruler=False):
    img = blank(); text_lines(img, 1, 13, (2,), K); text_lines(img, 1, 6, (12,), K)
    thin(img, [(1, 6), (11, 6), (13, 8), (11, 10), (9, 10)], BLUE)
    arrow(img, "left", 6, 8, 5, BLUE)
    if ruler:
        fill(img, 14, 0, 16, 16, DYELLOW)
    return img


def p_align(kind):
    def make():
        img = blank(); align_lines(img, kind); return img
    return make


def p_text_colour():
    return letter("A", NAVY, RED)


def p_text_fill():
    img = blank(); bucket(img, YELLOW); return img


def p_page_colour():
    img = blank(); page(img, 2, 1, 11, 14, False); fill(img, 3, 5, 11, 14, SKY)
    return img


def p_table():
    img = blank(); table_grid(img); return img


def p_table_edit():
    img = blank(); table_grid(img, 0, 1, 12, 12); pencil(img, 15, 5); return img


def p_col_add(right):
    def make():
        img = blank(); table_grid(img, 0, 2, 9, 13)
        if right:
            img = [list(reversed(r)) for r in img]
        plus_mark(img, 12 if not right else 3, 8)
        return img
    return make


def p_col_delete():
    img = blank(); table_grid(img, 0, 2, 9, 13); fill(img, 5, 3, 9, 13, (255, 180, 180)); minus_mark(img, 13, 8)
    return img


def p_row_delete():
    img = blank(); table_grid(img, 2, 0, 13, 9); minus_mark(img, 8, 13); return img


def p_row_add(bottom):
    def make():
        img = blank(); table_grid(img, 2, 0 if bottom else 6, 13, 9 if bottom else 15)
        plus_mark(img, 8, 13 if bottom else 2)
        return img
    return make


def p_cell_colour():
    img = blank(); table_grid(img); fill(img, 6, 7, 9, 9, ORANGE); fill(img, 6, 10, 9, 12, ORANGE); return img


def p_cells_merge():
    img = blank(); box(img, 1, 3, 14, 12, DK, W); arrow(img, "right", 2, 5, 5, BLUE); arrow(img, "left", 9, 5, 5, BLUE)
    return img


def p_cell_split():
    img = blank(); box(img, 1, 3, 14, 12, DK, W); thin(img, [(7, 3), (7, 12)], DK)
    arrow(img, "left", 1, 5, 5, BLUE); arrow(img, "right", 10, 5, 5, BLUE); return img


def p_insert_plus():
    img = blank(); page(img, 1, 1, 10, 14, True); ring(img, 11, 11, 4, GREEN, W); plus_mark(img, 11, 11); return img


def p_position_abs():
    img = blank(); box(img, 1, 1, 14, 14, G, W); box(img, 6, 4, 12, 9, NAVY, SKY); return img


def p_position_static():
    img = blank(); box(img, 1, 1, 14, 14, G, W); text_lines(img, 3, 12, (4, 12), G)
    box(img, 3, 6, 9, 10, NAVY, SKY); return img


def p_link():
    img = blank(); link_chain(img); return img


def p_hline():
    img = blank(); text_lines(img, 1, 14, (3, 12), G); fill(img, 1, 7, 15, 9, NAVY); return img


def p_hline_edit():
    img = blank(); text_lines(img, 1, 14, (3,), G); fill(img, 1, 7, 15, 9, NAVY); pencil(img, 14, 5); return img


def p_pencil():
    img = blank(); pencil(img, 13, 1); text_lines(img, 1, 14, (14,), G); return img


def p_new_note():
    img = blank(); page(img, 2, 3, 11, 15); star(img, 12, 3); return img


def p_new_subnote():
    img = blank(); thin(img, [(2, 1), (2, 8), (5, 8)], G); page(img, 6, 4, 14, 15, True); star(img, 12, 3)
    return img


def p_rename():
    img = blank(); box(img, 0, 5, 15, 11, DK, W); small_text(img, 2, 6, "ab"); thin(img, [(11, 3), (11, 13)], K)
    return img


def p_delete():
    img = blank(); cross_mark(img, 2, 2, 10); return img


def p_icon():
    img = blank(); ring(img, 7.5, 7.5, 6.5, DYELLOW, YELLOW); fill(img, 5, 5, 7, 7, K); fill(img, 9, 5, 11, 7, K)
    thin(img, [(4, 10), (6, 12), (9, 12), (11, 10)], K); return img


def p_checkbox():
    img = blank(); box(img, 1, 1, 14, 14, DK, W); line(img, [(4, 7), (6, 10), (11, 4)], GREEN, 2); return img


def p_password():
    img = blank(); ring(img, 4.5, 7.5, 3.5, DYELLOW, YELLOW); fill(img, 4, 7, 6, 9, None)
    fill(img, 8, 7, 15, 9, DYELLOW); fill(img, 12, 9, 13, 12, DYELLOW); fill(img, 14, 9, 15, 11, DYELLOW)
    return img


def p_delete_subnotes():
    img = blank(); thin(img, [(2, 1), (2, 12), (6, 12)], G); thin(img, [(2, 5), (6, 5)], G)
    fill(img, 1, 0, 4, 3, BLUE); cross_mark(img, 7, 3, 7); return img


def p_nav(direction):
    def make():
        img = blank(); arrow(img, direction, 1, 1, 14, GREEN); return img
    return make


def p_move():
    img = blank(); thin(img, [(2, 1), (2, 12), (6, 12)], G); fill(img, 1, 0, 4, 3, BLUE)
    arrow(img, "up", 9, 0, 7, GREEN); arrow(img, "down", 9, 8, 7, GREEN); return img


def p_convert():
    img = blank(); arrow(img, "right", 2, 0, 8, GREEN); arrow(img, "left", 6, 7, 8, BLUE); return img


def p_goto_line():
    img = blank(); text_lines(img, 7, 15, (2, 5, 11, 14), G); fill(img, 7, 7, 16, 10, BLUE)
    arrow(img, "right", 0, 5, 7, GREEN); return img


def p_case(text):
    def make():
        img = blank(); small_text(img, 1, 4, text, NAVY, MID); small_text(img, 2, 4, text, NAVY, MID); return img
    return make


def p_invert_case():
    img = blank(); small_text(img, 1, 1, "a", NAVY); small_text(img, 10, 10, "A", NAVY)
    thin(img, [(5, 4), (11, 4), (11, 8)], GREEN); thin(img, [(10, 11), (4, 11), (4, 7)], GREEN); return img


def p_join_lines():
    img = blank(); fill(img, 1, 2, 7, 3, K); fill(img, 1, 7, 7, 8, K); thin(img, [(8, 2), (10, 2), (10, 7), (8, 7)], BLUE)
    fill(img, 1, 12, 15, 13, K); arrow(img, "down", 8, 8, 4, BLUE); return img


def p_sort(descending=False):
    def make():
        img = blank(); small_text(img, 1, 1, "Z" if descending else "A", NAVY)
        small_text(img, 1, 10, "A" if descending else "Z", NAVY)
        fill(img, 10, 1, 12, 11, BLUE); arrow(img, "down", 8, 9, 6, BLUE); return img
    return make


def p_tabify(untab=False):
    def make():
        img = blank(); text_lines(img, 1, 14, (2, 13), G); fill(img, 13, 4, 15, 11, K)
        arrow(img, "left" if untab else "right", 2, 4, 8, BLUE); return img
    return make


def p_reverse():
    img = blank(); arrow(img, "left", 0, 3, 8, BLUE); arrow(img, "right", 8, 3, 8, BLUE)
    text_lines(img, 1, 14, (13,), K); return img


def p_extract():
    img = blank(); page(img, 1, 1, 10, 14, True); small_text(img, 9, 6, "@", BLUE); return img


def p_trim(side):
    def make():
        img = blank()
        for i, w in enumerate((10, 6, 8)):
            x0 = {"left": 3, "right": 13 - w, "both": 3 + (10 - w) // 2}[side]
            fill(img, x0, 3 + i * 4, x0 + w, 5 + i * 4, K)
        if side in ("left", "both"):
            fill(img, 1, 1, 2, 15, RED)
        if side in ("right", "both"):
            fill(img, 14, 1, 15, 15, RED)
        return img
    return make


def p_delete_spaces():
    img = blank(); fill(img, 1, 10, 4, 13, K); fill(img, 12, 10, 15, 13, K); thin(img, [(5, 13), (5, 12)], G)
    thin(img, [(10, 13), (10, 12)], G); thin(img, [(5, 13), (10, 13)], G); cross_mark(img, 5, 1, 6); return img


def p_track_clipboard():
    img = blank(); clipboard(img); line(img, [(5, 9), (7, 12), (11, 6)], GREEN, 2); return img


def p_virtual_folder():
    img = blank(); folder(img, 0, 4, 13, 14, (250, 235, 160)); star(img, 12, 3); return img


def p_calendar_folder():
    img = blank(); folder(img, 0, 2, 15, 14)
    fill(img, 5, 6, 14, 13, W); fill(img, 5, 6, 14, 8, RED); fill(img, 7, 9, 9, 11, G); fill(img, 10, 9, 12, 11, G)
    return img


def p_export_file():
    img = p_save(); arrow(img, "right", 8, 8, 8, GREEN); return img


def p_zip_mail():
    img = blank(); envelope(img, 5); fill(img, 11, 1, 15, 7, (120, 80, 160)); thin(img, [(13, 1), (13, 6)], YELLOW)
    return img


def p_export_text():
    img = blank(); page(img, 1, 1, 10, 14, True); arrow(img, "right", 8, 7, 8, GREEN); return img


def p_export_xml():
    img = blank(); page(img, 1, 1, 12, 14, False); small_text(img, 3, 6, "<>", BLUE); return img


def p_import():
    img = blank(); page(img, 5, 1, 14, 14, True); arrow(img, "right", 0, 5, 8, BLUE); return img


def p_export():
    img = blank(); page(img, 1, 1, 10, 14, True); arrow(img, "right", 8, 5, 8, BLUE); return img


def p_export_selected():
    img = blank(); page(img, 1, 1, 10, 14, False); fill(img, 3, 6, 9, 10, SKY); arrow(img, "right", 8, 5, 8, BLUE)
    return img


def p_email():
    img = blank(); envelope(img); return img


def p_virtual_note():
    img = blank()
    for x in range(3, 13, 2):
        px(img, x, 1, DK); px(img, x, 14, DK)
    for y in range(1, 15, 2):
        px(img, 3, y, DK); px(img, 12, y, DK)
    text_lines(img, 5, 10, (5, 8, 11), SKY); return img


def p_attachments():
    img = blank(); page(img, 1, 3, 10, 15, True); paper_clip(img); return img


def p_description():
    img = blank(); page(img, 2, 1, 13, 14, True); fill(img, 11, 9, 16, 16, BLUE); fill(img, 13, 10, 14, 11, W)
    fill(img, 13, 12, 14, 15, W); return img


def p_stats():
    img = blank(); thin(img, [(1, 1), (1, 14), (14, 14)], K)
    for x, h, c in ((3, 6, BLUE), (6, 10, GREEN), (9, 4, RED), (12, 8, ORANGE)):
        fill(img, x, 14 - h, x + 2, 14, c)
    return img


def p_custom_date():
    img = blank(); calendar(img); pencil(img, 15, 6); return img


def p_internal_link():
    img = blank(); page(img, 1, 1, 10, 14, False)
    box(img, 5, 8, 10, 12, BLUE); box(img, 9, 7, 14, 11, BLUE); return img


def p_web_link():
    img = blank(); globe(img); return img


def p_email_link():
    img = blank(); envelope(img, 2); small_text(img, 10, 9, "@", BLUE); return img


def p_file_link():
    img = blank(); page(img, 1, 1, 10, 14, True); box(img, 7, 9, 11, 13, BLUE); box(img, 10, 8, 15, 12, BLUE); return img


def p_picture():
    img = blank(); box(img, 0, 2, 15, 13, DK, SKY); ring(img, 11, 5, 1.5, YELLOW, YELLOW)
    for x in range(1, 15):
        h = 4 - abs(x - 5) // 2 if x < 10 else 2
        fill(img, x, 12 - max(h, 1), x + 1, 13, GREEN)
    return img


def p_object():
    img = blank(); fill(img, 2, 5, 11, 14, BLUE); box(img, 2, 5, 11, 14, NAVY)
    thin(img, [(2, 5), (5, 2), (14, 2), (11, 5)], NAVY); fill(img, 6, 3, 13, 4, SKY)
    thin(img, [(14, 2), (14, 11), (11, 14)], NAVY); fill(img, 12, 5, 14, 11, NAVY); return img


def p_replace():
    img = blank(); magnifier(img, 5, 5, 3); small_text(img, 9, 10, "b", RED); small_text(img, 10, 1, "a", NAVY)
    return img


def p_find_next():
    img = blank(); magnifier(img, 5, 5, 4); arrow(img, "down", 10, 0, 6, GREEN); return img


def p_find_notes():
    img = blank(); page(img, 0, 0, 9, 12, True); magnifier(img, 9, 9, 3); return img


def p_advanced_find():
    img = blank(); magnifier(img); star(img, 12, 3); return img


def p_big_arrow(direction):
    def make():
        img = blank(size=24)
        arrow(img, direction, 2, 2, 20, (0, 120, 200))
        return img
    return make


P = {
    "new": p_new, "open": p_open, "save": p_save, "close": p_close, "cut": p_cut, "copy": p_copy,
    "paste": p_paste, "undo": p_undo, "redo": p_redo, "find": p_find, "datetime": p_datetime,
    "calculate": p_calculate, "about": p_about, "help": p_help, "paragraph": p_paragraph, "styles": p_styles,
    "bold": lambda: letter("B"), "italic": lambda: letter("I"), "underline": lambda: letter("U", K, K),
    "strikeout": lambda: (lambda img: (fill(img, 2, 6, 14, 7, RED), img)[1])(letter("S")),
    "left": p_align("left"), "center": p_align("center"), "right": p_align("right"),
    "justify": p_align("justify"), "outdent": lambda: p_indent(True), "indent": p_indent,
    "bullets": p_bullets, "numbers": p_numbers, "wrap_window": p_wrap, "wrap_ruler": lambda: p_wrap(True),
    "font": p_font, "font_size": p_font_size, "text_colour": p_text_colour, "text_fill": p_text_fill,
    "page_colour": p_page_colour, "table": p_table, "table_edit": p_table_edit, "picture": p_picture,
    "icon": p_icon, "col_add_left": p_col_add(False), "col_add_right": p_col_add(True),
    "col_delete": p_col_delete, "row_delete": p_row_delete, "row_add_top": p_row_add(False),
    "row_add_bottom": p_row_add(True), "cell_colour": p_cell_colour, "cells_merge": p_cells_merge,
    "cell_split": p_cell_split, "insert_plus": p_insert_plus, "position_abs": p_position_abs,
    "position_static": p_position_static, "link": p_link, "hline": p_hline, "hline_edit": p_hline_edit,
    "pencil": p_pencil, "new_note": p_new_note, "new_subnote": p_new_subnote, "rename": p_rename,
    "delete": p_delete, "checkbox": p_checkbox, "password": p_password, "delete_subnotes": p_delete_subnotes,
    "back": p_nav("left"), "forward": p_nav("right"), "move": p_move, "convert": p_convert,
    "goto_line": p_goto_line, "lowercase": p_case("ab"), "uppercase": p_case("AB"), "capitalize": p_case("Ab"),
    "sentencize": p_case("Ab."), "invert_case": p_invert_case, "join_lines": p_join_lines,
    "sort_ascending": p_sort(), "sort_descending": p_sort(True), "tabify": p_tabify(),
    "untabify": p_tabify(True), "reverse": p_reverse, "extract": p_extract, "trim_left": p_trim("left"),
    "trim_right": p_trim("right"), "trim_both": p_trim("both"), "delete_spaces": p_delete_spaces,
    "track_clipboard": p_track_clipboard, "virtual_folder": p_virtual_folder,
    "calendar_folder": p_calendar_folder, "export_file": p_export_file, "zip_mail": p_zip_mail,
    "numbered": p_numbers, "export_text": p_export_text, "export_xml": p_export_xml, "import": p_import,
    "export": p_export, "export_selected": p_export_selected, "email": p_email,
    "virtual_note": p_virtual_note, "attachments": p_attachments, "description": p_description,
    "stats": p_stats, "custom_date": p_custom_date, "internal_link": p_internal_link,
    "web_link": p_web_link, "email_link": p_email_link, "file_link": p_file_link, "object": p_object,
    "replace": p_replace, "find_next": p_find_next, "find_notes": p_find_notes,
    "advanced_find": p_advanced_find, "nav_back": p_big_arrow("left"), "nav_forward": p_big_arrow("right"),
    "nav_up": p_big_arrow("up"), "nav_down": p_big_arrow("down"),
}

# Each strip: its file and the pictures of the bar's buttons in order (separators skipped).
STRIPS = {
    "StandardBar.bmp": "new open save close cut copy paste undo redo find datetime calculate about",
    "Toolbar119.bmp": "undo cut copy paste",
    "SupportBar.bmp": "help",
    "StyleBar.bmp": "paragraph styles",
    "FormatBar.bmp": "bold italic underline strikeout left center right justify outdent indent bullets "
                     "numbers wrap_window wrap_ruler font paragraph text_colour text_fill table picture icon",
    "HtmlBar.bmp": "font font_size paragraph bold italic underline text_colour text_fill page_colour numbers "
                   "bullets outdent indent left center right insert_plus position_abs position_static link "
                   "hline hline_edit pencil",
    "HtmlTableBar.bmp": "table table_edit col_add_left col_add_right col_delete row_delete row_add_top "
                        "row_add_bottom cell_colour cells_merge cell_split",
    "TextBar.bmp": "font font_size wrap_ruler wrap_window text_fill",
    "TreeBar.bmp": "new_note new_subnote rename delete icon checkbox password copy cut paste delete_subnotes "
                   "back forward move convert text_colour text_fill",
    "AdvancedEditBar.bmp": "goto_line lowercase uppercase capitalize sentencize invert_case join_lines "
                           "sort_ascending tabify untabify reverse extract calculate trim_left trim_right "
                           "trim_both delete_spaces track_clipboard",
    "AdvancedFolderBar.bmp": "virtual_folder calendar_folder sort_ascending sort_descending export_file zip_mail",
    "AdvancedNotesBar.bmp": "sort_ascending rename numbered export_text export_xml import export export_selected "
                            "email zip_mail virtual_note attachments password description stats",
    "InsertBar.bmp": "datetime custom_date internal_link web_link email_link file_link insert_plus table "
                     "picture icon object",
    "FindBar.bmp": "find replace find_next find_notes advanced_find",
    "NavigateBar.bmp": "nav_back nav_forward nav_up nav_down",
}


def write_strip(name, images):
    size = len(images[0])

    def pixel(x, y):
        return images[x // size][y][x % size] or MAGENTA
    write_bmp(name, size * len(images), size, pixel)


if __name__ == "__main__":
    for name, pictures in STRIPS.items():
        write_strip(name, [P[p]() for p in pictures.split()])
