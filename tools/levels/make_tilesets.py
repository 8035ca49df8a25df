#!/usr/bin/python3
"""Builds the Tiled tilesets of the level files (PNG sheets and .tsx files).

pieces   tile n = piece type n + 1 (catalogue order), from the piece pictures
         in Glacey_res/pic/jewels_common/ when present, else drawn here
cells    cell backgrounds for "blocks": tile = border mask (1 top, 2 right,
         4 bottom, 8 left) so holes read well
belts    "conveyor" tiles 0-11 by direction, portal tiles 12-15
markers  0 bottom (cakes leave), 1 channel, 2 bee, 3 lock area
deco     decoration tiles

Deterministic: the same inputs give the same files.
Usage: make_tilesets.py [RES_DIR]   (default: res/ of this repository)
"""
import math
import os
import sys

import cairo

T = 128
HERE = os.path.dirname(os.path.abspath(__file__))
RES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "res")
PIECES = os.path.join(RES, "Glacey_res", "pic", "jewels_common")
OUT = os.path.join(RES, "Glacey_res", "levels", "tilesets")

# type, name, image (catalogue rows 1..103)
CATALOGUE = [line.split() for line in open(os.path.join(HERE, "catalogue.txt")) if line.strip()]
COLOURS = [(213, 26, 0), (255, 218, 0), (17, 174, 251), (250, 90, 0), (49, 198, 15), (167, 1, 249)]


def colour_of(t):
    if 1 <= t <= 6:
        return COLOURS[t - 1]
    if 7 <= t <= 24:
        return COLOURS[(t - 7) // 3]
    if 58 <= t <= 75:
        return COLOURS[(t - 58) // 3]
    if 76 <= t <= 93:
        return COLOURS[(t - 76) // 3]
    if 52 <= t <= 57:
        return COLOURS[t - 52]
    return None


def rgb(c, a=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def sheet(count, columns):
    rows = (count + columns - 1) // columns
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, columns * T, rows * T)
    return s, cairo.Context(s)


def text(ctx, x, y, s, size, fill=(1, 1, 1, 1), stroke=(0, 0, 0, 1)):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.move_to(x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing)
    ctx.text_path(s)
    ctx.set_source_rgba(*stroke)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*fill)
    ctx.fill()


def drawn_piece(ctx, t, name):
    """A plain stand-in when no picture exists."""
    c = colour_of(t)
    ctx.save()
    ctx.set_source_rgba(*(rgb(c) if c else (0.8, 0.85, 0.95, 1)))
    if "WALL" in name:
        if t % 2 == 0:
            ctx.rectangle(T - 18, 0, 18, T)
        else:
            ctx.rectangle(0, 0, T, 18)
    elif "COVER" in name or "LOCK_BACK" in name:
        ctx.rectangle(6, 6, T - 12, T - 12)
    else:
        ctx.arc(T / 2, T / 2, T * 0.38, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    label = name.replace("CANDY_", "").replace("_", " ").lower()
    text(ctx, T / 2, T / 2, label[:10], 15)


def piece_tile(ctx, t, name, image):
    path = os.path.join(PIECES, image)
    if os.path.exists(path):
        img = cairo.ImageSurface.create_from_png(path)
        ctx.save()
        sx, sy = T / img.get_width(), T / img.get_height()
        ctx.scale(sx, sy)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
    else:
        drawn_piece(ctx, t, name)
    # Specials share their plain picture: mark row, column and cross.
    if 7 <= t <= 24:
        v = (t - 7) % 3
        ctx.set_source_rgba(1, 1, 1, 0.85)
        if v in (0, 2):
            for dy in (-14, 14):
                ctx.rectangle(14, T / 2 + dy - 4, T - 28, 8)
        if v in (1, 2):
            for dx in (-14, 14):
                ctx.rectangle(T / 2 + dx - 4, 14, 8, T - 28)
        ctx.fill()
    marks = {37: "lit", 100: "charged", 101: "launcher"}
    if t in marks:
        text(ctx, T / 2, T - 18, marks[t], 18)
    text(ctx, 22, 18, str(t), 20)  # the value the level loader reads


def make_pieces():
    cols = 13
    s, ctx = sheet(104, cols)
    for row in CATALOGUE:
        t, name, image = int(row[0]), row[1], row[2] if len(row) > 2 else ""
        if t == 0:
            continue
        ctx.save()
        n = t - 1
        ctx.translate((n % cols) * T, (n // cols) * T)
        ctx.rectangle(0, 0, T, T)
        ctx.clip()
        piece_tile(ctx, t, name, image)
        ctx.restore()
    s.write_to_png(os.path.join(OUT, "pieces.png"))
    return "pieces", 104, cols, s.get_width(), s.get_height()


def make_cells():
    s, ctx = sheet(16, 4)
    for mask in range(16):
        ctx.save()
        ctx.translate((mask % 4) * T, (mask // 4) * T)
        shade = 0.86 if (mask % 2) == 0 else 0.86
        ctx.set_source_rgba(0.18, 0.32, 0.55, 0.72)
        ctx.rectangle(0, 0, T, T)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.10)
        ctx.rectangle(4, 4, T - 8, T - 8)
        ctx.fill()
        ctx.set_source_rgba(shade, 0.95, 1, 1)
        w = 8
        if mask & 1:
            ctx.rectangle(0, 0, T, w)
        if mask & 2:
            ctx.rectangle(T - w, 0, w, T)
        if mask & 4:
            ctx.rectangle(0, T - w, T, w)
        if mask & 8:
            ctx.rectangle(0, 0, w, T)
        ctx.fill()
        ctx.restore()
    s.write_to_png(os.path.join(OUT, "cells.png"))
    return "cells", 16, 4, s.get_width(), s.get_height()


# belt tile -> (entry side, exit side); sides: R, D, L, U
BELTS = {0: ("L", "R"), 1: ("D", "R"), 2: ("U", "D"), 3: ("R", "D"), 4: ("R", "L"), 5: ("D", "U"),
         6: ("L", "U"), 7: ("U", "R"), 8: ("U", "L"), 9: ("D", "L"), 10: ("L", "D"), 11: ("R", "U")}
SIDE = {"R": (T, T / 2), "L": (0, T / 2), "U": (T / 2, 0), "D": (T / 2, T)}  # image y down


def arrow(ctx, x0, y0, x1, y1):
    ang = math.atan2(y1 - y0, x1 - x0)
    ctx.move_to(x1, y1)
    ctx.line_to(x1 - 26 * math.cos(ang - 0.5), y1 - 26 * math.sin(ang - 0.5))
    ctx.line_to(x1 - 26 * math.cos(ang + 0.5), y1 - 26 * math.sin(ang + 0.5))
    ctx.close_path()
    ctx.fill()


def make_belts():
    s, ctx = sheet(16, 4)
    for n in range(16):
        ctx.save()
        ctx.translate((n % 4) * T, (n // 4) * T)
        if n < 12:
            a, b = BELTS[n]
            ctx.set_source_rgba(0.35, 0.3, 0.28, 0.9)
            ctx.set_line_width(70)
            ax, ay = SIDE[a]
            bx, by = SIDE[b]
            ctx.move_to(ax, ay)
            ctx.line_to(T / 2, T / 2)
            ctx.line_to(bx, by)
            ctx.stroke()
            ctx.set_source_rgba(1, 0.85, 0.2, 1)
            ctx.set_line_width(8)
            ctx.move_to((ax + T / 2) / 2, (ay + T / 2) / 2)
            ctx.line_to(T / 2, T / 2)
            ex, ey = (bx + T / 2 * 2) / 3, (by + T / 2 * 2) / 3
            ex, ey = T / 2 + (bx - T / 2) * 0.7, T / 2 + (by - T / 2) * 0.7
            ctx.line_to(ex, ey)
            ctx.stroke()
            arrow(ctx, T / 2, T / 2, ex, ey)
            text(ctx, 18, 16, str(n), 16)
        else:
            code = n - 12  # 0 right, 1 down, 2 left, 3 up (y up on the board)
            dx, dy = [(1, 0), (0, 1), (-1, 0), (0, -1)][code]
            ctx.set_source_rgba(0.45, 0.2, 0.75, 0.85)
            ctx.arc(T / 2, T / 2, 46, 0, 2 * math.pi)
            ctx.fill()
            ctx.set_source_rgba(1, 1, 1, 1)
            arrow(ctx, T / 2 - 20 * dx, T / 2 - 20 * dy, T / 2 + 40 * dx, T / 2 + 40 * dy)
            text(ctx, 22, 16, "P%d" % code, 16)
        ctx.restore()
    s.write_to_png(os.path.join(OUT, "belts.png"))
    return "belts", 16, 4, s.get_width(), s.get_height()


def make_markers():
    s, ctx = sheet(4, 4)
    for n in range(4):
        ctx.save()
        ctx.translate(n * T, 0)
        if n == 0:  # bottom: cakes leave here; drawn 90 units lower by the board
            ctx.set_source_rgba(1, 0.55, 0.75, 0.9)
            arrow(ctx, T / 2, 20, T / 2, 110)
            ctx.rectangle(T / 2 - 10, 20, 20, 50)
            ctx.fill()
        elif n == 1:  # channel
            ctx.set_source_rgba(0.6, 0.9, 1, 0.6)
            ctx.rectangle(T / 2 - 22, 0, 44, T)
            ctx.fill()
            text(ctx, T / 2, T / 2, "ch", 26)
        elif n == 2:  # bee
            ctx.set_source_rgba(1, 0.8, 0.1, 0.9)
            ctx.arc(T / 2, T / 2, 30, 0, 2 * math.pi)
            ctx.fill()
            text(ctx, T / 2, T / 2, "bee", 22)
        else:  # lock area
            ctx.set_source_rgba(0.9, 0.4, 0.1, 0.45)
            ctx.rectangle(8, 8, T - 16, T - 16)
            ctx.fill()
            text(ctx, T / 2, T / 2, "lock", 22)
        ctx.restore()
    s.write_to_png(os.path.join(OUT, "markers.png"))
    return "markers", 4, 4, s.get_width(), s.get_height()


def make_deco():
    s, ctx = sheet(4, 4)
    for n in range(4):
        ctx.save()
        ctx.translate(n * T, 0)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        if n == 0:  # snowflake
            ctx.set_line_width(6)
            for k in range(6):
                a = k * math.pi / 3
                ctx.move_to(T / 2, T / 2)
                ctx.line_to(T / 2 + 40 * math.cos(a), T / 2 + 40 * math.sin(a))
            ctx.stroke()
        elif n == 1:  # snow drift
            ctx.arc(T / 2, T + 30, 80, math.pi, 2 * math.pi)
            ctx.fill()
        elif n == 2:  # star
            for k in range(10):
                r = 44 if k % 2 == 0 else 18
                a = -math.pi / 2 + k * math.pi / 5
                ctx.line_to(T / 2 + r * math.cos(a), T / 2 + r * math.sin(a))
            ctx.close_path()
            ctx.set_source_rgba(1, 0.9, 0.3, 0.9)
            ctx.fill()
        else:  # icicles
            for k in range(4):
                ctx.move_to(k * 32, 0)
                ctx.line_to(k * 32 + 32, 0)
                ctx.line_to(k * 32 + 16, 40 + 14 * (k % 2))
                ctx.close_path()
            ctx.fill()
        ctx.restore()
    s.write_to_png(os.path.join(OUT, "deco.png"))
    return "deco", 4, 4, s.get_width(), s.get_height()


def write_tsx(name, count, columns, width, height):
    with open(os.path.join(OUT, name + ".tsx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="%d" tileheight="%d" '
                'tilecount="%d" columns="%d">\n' % (name, T, T, count, columns))
        f.write(' <image source="%s.png" width="%d" height="%d"/>\n' % (name, width, height))
        f.write('</tileset>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (make_pieces, make_cells, make_belts, make_markers, make_deco):
        write_tsx(*make())


if __name__ == "__main__":
    main()
