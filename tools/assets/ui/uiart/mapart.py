"""The level map: five tiling segments (pic_bg/level_list_map_1..5.jpg),
the base strip under them and the gate lock. A winding icy road runs
through every segment; the suggested level-node positions along it are
written to assets-src/ui/map_nodes.json for the map layout."""
import json
import math
import os

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from . import text as T
from .backgrounds import Rng, pine, candy_cane, crystal, igloo, snow_mound, falling_snow
from .dialog import mode_symbol
from .registry import picture

W = 648
SEG_H = 2400
BASE_H = 420
PERIOD = 1200.0      # two full swings per segment, so every edge matches
AMP = 200.0
LEVELS_PER_SEGMENT = 30
ROAD = 74


def road_x(y_up):
    return W / 2 + AMP * math.sin(2 * math.pi * y_up / PERIOD)


def _arc_table(h, step=1.0):
    pts, s = [(0.0, road_x(0.0), 0.0)], 0.0
    y = 0.0
    while y < h:
        y2 = min(h, y + step)
        s += math.hypot(road_x(y2) - road_x(y), y2 - y)
        pts.append((y2, road_x(y2), s))
        y = y2
    return pts


def level_nodes():
    """Positions (x, y from the segment's lower-left corner) of the level
    nodes: equal steps along the road, half a step from each edge so the
    spacing carries on across segment joins."""
    tab = _arc_table(SEG_H)
    total = tab[-1][2]
    step = total / LEVELS_PER_SEGMENT
    out, j = [], 0
    for i in range(LEVELS_PER_SEGMENT):
        target = step * (i + 0.5)
        while tab[j + 1][2] < target:
            j += 1
        y0, x0, s0 = tab[j]
        y1, x1, s1 = tab[j + 1]
        t = (target - s0) / (s1 - s0) if s1 > s0 else 0
        out.append((round(x0 + (x1 - x0) * t, 1), round(y0 + (y1 - y0) * t, 1)))
    return out


THEMES = [
    ('#FFE6F2', '#F7FBFF'),   # candy forest
    ('#DDF3FF', '#F7FBFF'),   # frozen lake
    ('#FFF1DC', '#F7FBFF'),   # ice-cream hills
    ('#EEE3FF', '#F7FBFF'),   # aurora peaks
    ('#E3F1FF', '#F7FBFF'),   # snowman village
]


def _ground(c, w, h, tint):
    c.set_source_rgba(*D.rgb('#F4FAFF'))
    c.paint()
    # a tinted band through the middle; the edges stay the shared white
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#F4FAFF')), (0.12, D.rgb(tint)), (0.88, D.rgb(tint)), (1, D.rgb('#F4FAFF'))]))
    c.paint()


def _road(c, h, y_off, h_total):
    """Road through the picture; y_off is the y_up of the picture's bottom."""
    def trace(t):
        first = True
        y = -20.0
        while y <= h + 20:
            yu = y + y_off
            px, py = road_x(yu), h - y
            if first:
                t.move_to(px, py)
                first = False
            else:
                t.line_to(px, py)
            y += 6
    c.save()
    for wdt, col in ((ROAD + 16, D.rgb('#9CCBEA')), (ROAD + 10, (1, 1, 1, 1)), (ROAD, D.rgb('#BFE6FB'))):
        trace(c)
        c.set_line_width(wdt)
        c.set_source_rgba(*col)
        c.stroke()
    trace(c)
    c.set_line_width(ROAD * 0.35)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.stroke()
    trace(c)
    c.set_dash([3, 22])
    c.set_line_width(7)
    c.set_source_rgba(*P.PINK)
    c.stroke()
    c.restore()


def _clear_of_road(x, y_up, margin):
    return abs(x - road_x(y_up)) > margin


def lollipop(c, x, y, s):
    c.rectangle(x - s * 0.04, y - s * 0.9, s * 0.08, s * 0.9)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    cy = y - s * 0.9 - s * 0.3
    D.ellipse(c, x, cy, s * 0.32, s * 0.32)
    c.set_source_rgba(*P.PINK_DARK)
    c.fill()
    c.save()
    D.ellipse(c, x, cy, s * 0.29, s * 0.29)
    c.clip()
    c.set_source_rgba(1, 1, 1, 1)
    c.paint()
    c.set_line_width(s * 0.09)
    c.set_source_rgba(*P.PINK)
    c.set_line_cap(0)
    a = 0.0
    c.move_to(x, cy)
    while a < 6 * math.pi:
        r = s * 0.3 * a / (6 * math.pi)
        c.line_to(x + r * math.cos(a), cy + r * math.sin(a))
        a += 0.15
    c.stroke()
    c.set_line_cap(1)
    D.ellipse(c, x - s * 0.1, cy - s * 0.12, s * 0.1, s * 0.06)
    c.set_source_rgba(1, 1, 1, 0.7)
    c.fill()
    c.restore()


def mountain(c, x, y, s, col):
    for dx, hh, ww in ((-0.35, 0.7, 0.45), (0.3, 0.8, 0.5), (0, 1.0, 0.55)):
        px = x + dx * s
        c.move_to(px - ww * s, y)
        c.line_to(px, y - hh * s)
        c.line_to(px + ww * s, y)
        c.close_path()
        c.set_source(D.lin(px - ww * s, 0, px + ww * s, 0, [(0, D.lighten(col, 0.35)), (0.5, col), (1, D.darken(col, 0.3))]))
        c.fill()
        c.move_to(px - ww * s * 0.38, y - hh * s * 0.62)
        c.line_to(px, y - hh * s)
        c.line_to(px + ww * s * 0.38, y - hh * s * 0.62)
        for i in range(3, 0, -1):
            c.line_to(px - ww * s * 0.38 + ww * s * 0.76 * i / 4, y - hh * s * (0.58 + 0.06 * (i % 2)))
        c.close_path()
        c.set_source_rgba(1, 1, 1, 0.95)
        c.fill()


def _landmark(c, k, x, y, rng):
    """The big feature in a bay of the road (y is the picture row of its foot)."""
    snow_mound(c, x, y, 170, 46, D.rgb('#CFE8FA'))
    if k == 0:
        for dx, s in ((-80, 150), (70, 130), (0, 180)):
            lollipop(c, x + dx, y - 10, s)
        for dx in (-130, 130):
            pine(c, x + dx, y + 10, 120, col=D.rgb('#E25C9A'))
    elif k == 1:
        D.ellipse(c, x, y - 30, 180, 70)
        c.set_source_rgba(*D.rgb('#9FD2F2'))
        c.fill()
        D.ellipse(c, x, y - 34, 168, 60)
        c.set_source(D.lin(0, y - 94, 0, y + 26, [(0, D.rgb('#D8F4FF')), (1, D.rgb('#5FBDF2'))]))
        c.fill()
        for dx, dy, l in ((-60, -50, 70), (20, -30, 90), (70, -55, 40)):
            c.move_to(x + dx, y + dy)
            c.line_to(x + dx + l, y + dy - 8)
            c.set_source_rgba(1, 1, 1, 0.7)
            c.set_line_width(4)
            c.stroke()
        I.penguin(c, x + 30, y - 70, 90, 'happy', wave=True)
        mode_symbol(c, 2, x - 90, y - 30, 50)
    elif k == 2:
        snow_mound(c, x, y - 40, 150, 90, D.rgb('#FFC9E0'))
        snow_mound(c, x - 40, y - 100, 90, 60, D.rgb('#FFF0D0'))
        D.ellipse(c, x - 40, y - 165, 20, 20)
        c.set_source_rgba(*D.rgb('#E8203C'))
        c.fill()
        I.sundae(c, x + 100, y - 60, 120)
        mode_symbol(c, 1, x - 110, y - 20, 100)
    elif k == 3:
        mountain(c, x, y, 200, D.rgb('#9C86E8'))
        crystal(c, x - 140, y + 10, 90, D.rgb('#C8A8FF'))
        crystal(c, x + 140, y + 10, 80)
        I.star(c, x, y - 240, 22)
    else:
        igloo(c, x - 40, y, 190)
        I.snowman(c, x + 110, y - 4, 170)
    return (x, y)


def _decorate(c, k, h, rng):
    # one landmark in each bay the road leaves, alternating sides
    marks = []
    for q in range(int(h / PERIOD * 2)):
        yu = PERIOD / 4 + q * PERIOD / 2
        side = -1 if math.sin(2 * math.pi * yu / PERIOD) > 0 else 1
        x = W / 2 + side * 175
        marks.append((x, yu))
    for x, yu in sorted(marks, key=lambda p: -p[1]):
        _landmark(c, k, x, h - yu + 80, rng)
    spots = []
    tries = 0
    while len(spots) < 24 and tries < 3000:
        tries += 1
        x, yu = rng.uni(30, W - 30), rng.uni(80, h - 80)
        if not _clear_of_road(x, yu, ROAD * 0.5 + 75):
            continue
        if any(math.hypot(x - a, yu - b) < 110 for a, b in spots):
            continue
        if any(abs(x - a) < 210 and -60 < yu - b + 80 < 300 for a, b in marks):
            continue
        spots.append((x, yu))
    spots.sort(key=lambda p: -p[1])   # far (top) first
    for i, (x, yu) in enumerate(spots):
        y = h - yu
        snow_mound(c, x, y + 6, 52, 12, D.rgb('#D9EEFB'))
        v = i % 4
        if k == 0:
            if v < 2:
                pine(c, x, y + 4, rng.uni(90, 130), col=D.rgb('#2E9C82') if v else D.rgb('#E25C9A'))
            elif v == 2:
                candy_cane(c, x, y + 4, rng.uni(55, 75))
            else:
                mode_symbol(c, 0, x, y - 16, 70)
        elif k == 1:
            if v == 0:
                D.ellipse(c, x, y - 4, 60, 22)
                c.set_source(D.lin(0, y - 26, 0, y + 18, [(0, D.rgb('#8FDCFF')), (1, D.rgb('#3FA9E8'))]))
                c.fill()
                D.ellipse(c, x - 18, y - 10, 18, 5)
                c.set_source_rgba(1, 1, 1, 0.7)
                c.fill()
                mode_symbol(c, 2, x + 10, y - 2, 44)
            elif v == 1:
                crystal(c, x, y + 4, rng.uni(60, 90))
            else:
                pine(c, x, y + 4, rng.uni(90, 120))
        elif k == 2:
            if v == 0:
                I.sundae(c, x, y - 40, 90)
            elif v == 1:
                mode_symbol(c, 1, x, y - 20, 90)
            elif v == 2:
                snow_mound(c, x, y - 6, 46, 30, D.rgb('#FFD6E8'))
                D.ellipse(c, x, y - 38, 8, 8)
                c.set_source_rgba(*D.rgb('#E8203C'))
                c.fill()
            else:
                candy_cane(c, x, y + 4, 66)
        elif k == 3:
            if v < 2:
                crystal(c, x, y + 4, rng.uni(70, 100), D.rgb('#C8A8FF') if v else D.rgb('#8FDCFF'))
            elif v == 2:
                pine(c, x, y + 4, rng.uni(90, 120), col=D.rgb('#5B4FB8'))
            else:
                I.star(c, x, y - 40, 20)
        else:
            if v == 0:
                igloo(c, x, y + 2, 100)
            elif v == 1:
                I.snowman(c, x, y + 4, 110)
            else:
                pine(c, x, y + 4, rng.uni(90, 125))
    # sparkles on the snow
    for _ in range(40):
        x, y = rng.uni(0, W), rng.uni(0, h)
        C.sparkle(c, x, y, rng.uni(2, 5), (1, 1, 1, 0.9))


def _segment(c, w, h, k):
    _ground(c, w, h, THEMES[k][0])
    rng = Rng(101 + k * 17)
    # soft theme blobs away from the edges
    for _ in range(10):
        x, y, r = rng.uni(0, w), rng.uni(200, h - 200), rng.uni(80, 160)
        c.set_source(D.rad(x, y, 0, r, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0))]))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    _road(c, h, 0, h)
    _decorate(c, k, h, rng)


for _k in range(5):
    picture('Glacey_res/pic_bg/level_list_map_%d.jpg' % (_k + 1), W, SEG_H)(
        lambda c, w, h, k=_k: _segment(c, w, h, k))


@picture('Glacey_res/LevelUi/map_base.jpg', W, BASE_H)
def map_base(c, w, h):
    """The strip under level 1: the penguins' igloo village where the road
    starts."""
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#F4FAFF')), (1, D.rgb('#D4ECFB'))]))
    c.paint()
    # the road rises from the village square into segment 1
    def trace(t):
        # the top 110 px follow the segments' own road curve exactly, so the
        # join is seamless; a bezier brings it there from the village square
        y0 = -110.0
        k = 2 * math.pi * AMP / PERIOD * math.cos(2 * math.pi * y0 / PERIOD)  # dx per unit of height
        t.move_to(W / 2, 200)
        t.curve_to(W / 2, 160, road_x(y0) - k * 40, -y0 + 40, road_x(y0), -y0)
        y = y0
        while y <= 20:
            t.line_to(road_x(y), -y)
            y += 5
    for wdt, col in ((ROAD + 16, D.rgb('#9CCBEA')), (ROAD + 10, (1, 1, 1, 1)), (ROAD, D.rgb('#BFE6FB'))):
        trace(c)
        c.set_line_width(wdt)
        c.set_source_rgba(*col)
        c.stroke()
    trace(c)
    c.set_dash([3, 22])
    c.set_line_width(7)
    c.set_source_rgba(*P.PINK)
    c.stroke()
    c.set_dash([])
    D.ellipse(c, W / 2, 230, 250, 80)
    c.set_source(D.lin(0, 150, 0, 310, [(0, D.rgb('#D6F0FF')), (1, D.rgb('#9ED4F5'))]))
    c.fill()
    D.ellipse(c, W / 2, 222, 236, 68)
    c.set_source(D.lin(0, 150, 0, 290, [(0, (1, 1, 1, 1)), (1, D.rgb('#C8E8FB'))]))
    c.fill()
    igloo(c, 120, 250, 150)
    igloo(c, 530, 240, 120)
    for x, y, s in ((40, 150, 110), (610, 140, 120), (140, 110, 80), (460, 115, 70)):
        pine(c, x, y, s)
    candy_cane(c, 270, 300, 60)
    candy_cane(c, 380, 300, 60)
    I.penguin(c, W / 2, 230, 110, 'happy', wave=True)
    # start sign
    D.glossy_box(c, W / 2 - 80, 318, 160, 56, 22, P.PINK)
    T.candy(c, 'Start', 36, W / 2, 346, (1, 1, 1, 1), P.PINK_LIGHT, P.TITLE_OUTLINE, canvas=(w, h), shadow=False)
    falling_snow(c, w, h, Rng(5), 40, 3)


@picture('Glacey_res/LevelUi/maplock.png', W, 190)
def maplock(c, w, h):
    """The gate above the next twenty levels: an ice wall with a padlock."""
    m = 10
    D.shadow(c, w, h, lambda t: D.rrect(t, m, 40, w - 2 * m, h - 70, 30), blur=8, dy=6, color=(0.05, 0.1, 0.35, 0.45))
    D.rrect(c, m, 40, w - 2 * m, h - 70, 30)
    c.set_source(D.lin(0, 40, 0, h - 30, [(0, D.rgb('#E6F7FF')), (0.5, D.rgb('#9ED8FA')), (1, D.rgb('#5FB4EA'))]))
    c.fill()
    c.save()
    D.rrect(c, m, 40, w - 2 * m, h - 70, 30)
    c.clip()
    c.set_source_rgba(1, 1, 1, 0.5)
    c.set_line_width(3)
    for i in range(14):
        x0 = m + i * 52
        c.move_to(x0, 40)
        c.line_to(x0 + 30, h - 30)
    c.stroke()
    c.restore()
    D.rrect(c, m, 40, w - 2 * m, h - 70, 30)
    c.set_source_rgba(*D.rgb('#2E7FC8'))
    c.set_line_width(4)
    c.stroke()
    I.snow_cap(c, m + 6, 34, w - 2 * m - 12, bumps=10, depth=14)
    for i in range(11):
        x = m + 40 + i * 56
        c.move_to(x - 8, h - 31)
        c.line_to(x, h - 31 + 18 + (i % 3) * 7)
        c.line_to(x + 8, h - 31)
        c.close_path()
        c.set_source(D.lin(x - 8, 0, x + 8, 0, [(0, (1, 1, 1, 0.95)), (1, D.rgb('#8FD3FF'))]))
        c.fill()
    cx, cy = w / 2, h / 2 + 2
    c.arc(cx, cy - 14, 30, math.pi, 2 * math.pi)
    c.set_line_width(14)
    c.set_source_rgba(*D.rgb('#5D6A78'))
    c.stroke()
    D.glossy_box(c, cx - 46, cy - 18, 92, 72, 18, P.GOLD, rim=P.GOLD_DARK, rim_w=4)
    D.ellipse(c, cx, cy + 10, 9, 9)
    c.set_source_rgba(*D.rgb('#6A4A10'))
    c.fill()
    c.rectangle(cx - 4, cy + 12, 8, 20)
    c.fill()


def write_nodes(path):
    data = {
        'segment_size': [W, SEG_H],
        'base_strip': {'image': 'Glacey_res/LevelUi/map_base.jpg', 'size': [W, BASE_H]},
        'segments': ['Glacey_res/pic_bg/level_list_map_%d.jpg' % (k + 1) for k in range(5)],
        'lock': {'image': 'Glacey_res/LevelUi/maplock.png', 'size': [W, 190]},
        'level_nodes_from_lower_left': [list(p) for p in level_nodes()],
    }
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1)
        f.write('\n')
