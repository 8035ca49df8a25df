"""The three cut-out effects: bomb and hammer boosters, and the weapon that
hits the snow boss. Each effect draws its part pictures and keys their motion.

Frame coordinates follow the animation file: x right, y down, and the player
shows y as 100 - y. The effect manager shifts the node so that the piece's
centre lands at file point (40, 60) for the hammer, (40, 45) for the bomb and
(50, 50) for the weapon. Board units: one cell is 128."""
import math

from datagen.draw import Canvas
from datagen.sheets import Part, write_sheet

WHITE = (255, 255, 255, 255)


def _save(c, folder, name):
    c.save(f'{folder}/{name}')
    return (name, (c.w, c.h))


# ---------------------------------------------------------------- pictures

def draw_hammer(folder):
    c = Canvas(150, 170)
    # handle: a striped candy stick
    c.rrect(66, 56, 18, 110, 9, (240, 222, 190, 255), outline=(150, 100, 60, 255), width=2)
    for y in range(66, 160, 18):
        c.polygon([(66, y), (84, y - 8), (84, y - 1), (66, y + 7)], (230, 70, 110, 230))
    # head: a round pink mallet with white bands and a glossy top
    c.rrect(18, 8, 114, 58, 22, (236, 84, 140, 255), outline=(150, 30, 80, 255), width=3)
    c.rrect(40, 10, 12, 54, 4, (255, 240, 246, 255))
    c.rrect(98, 10, 12, 54, 4, (255, 240, 246, 255))
    c.rrect(26, 14, 98, 14, 7, (255, 255, 255, 110))
    return _save(c, folder, 'hammer.png')


def draw_burst(folder, name, size, inner, outer, points=10):
    c = Canvas(size, size)
    h = size / 2
    c.radial(h, h, h * 0.95, outer[:3] + (150,), outer[:3] + (0,))
    c.star(h, h, h * 0.92, h * 0.42, points, outer, blur=0.6)
    c.star(h, h, h * 0.6, h * 0.3, points, inner, rot=-90 + 180 / points)
    c.circle(h, h, h * 0.22, WHITE, blur=1)
    return _save(c, folder, name)


def draw_sparkle(folder, name, size, colour):
    c = Canvas(size, size)
    h = size / 2
    c.radial(h, h, h, colour[:3] + (170,), colour[:3] + (0,))
    c.star(h, h, h * 0.95, h * 0.18, 4, WHITE)
    return _save(c, folder, name)


def draw_swoosh(folder):
    c = Canvas(130, 130)
    for i in range(6):
        a0, a1 = -150 + i * 4, -40 - i * 6
        pts = [(65 + (58 - i * 7) * math.cos(math.radians(a)), 110 + (58 - i * 7) * math.sin(math.radians(a)) * 1.4)
               for a in range(a0, a1, 5)]
        c.line(pts, (255, 255, 255, 150 - i * 20), 5 - i * 0.5)
    return _save(c, folder, 'swoosh.png')


def draw_bomb(folder):
    c = Canvas(100, 110)
    # fuse rope curling up from the cap
    c.line([(52, 24), (56, 14), (64, 9), (72, 10)], (170, 130, 80, 255), 5)
    c.circle(50, 62, 43, (28, 32, 52, 255), outline=(10, 10, 20, 255), width=2)
    c.radial(50, 62, 42, (70, 80, 120, 255), (28, 32, 52, 0))
    c.ellipse(36, 46, 13, 9, (255, 255, 255, 150), blur=1)
    c.rrect(40, 16, 22, 12, 3, (120, 130, 150, 255), outline=(60, 60, 80, 255), width=2)
    return _save(c, folder, 'bomb.png')


def draw_flash(folder):
    c = Canvas(256, 256)
    c.radial(128, 128, 126, (255, 255, 235, 255), (255, 170, 40, 0))
    c.circle(128, 128, 40, (255, 255, 255, 255), blur=8)
    return _save(c, folder, 'flash.png')


def draw_ring(folder, name, colour):
    c = Canvas(256, 256)
    c.circle(128, 128, 110, None, outline=colour, width=14, blur=2)
    c.circle(128, 128, 110, None, outline=(255, 255, 255, 200), width=4)
    return _save(c, folder, name)


def draw_smoke(folder):
    c = Canvas(96, 96)
    for cx, cy, r, g in ((40, 52, 26, 200), (58, 44, 24, 215), (52, 60, 22, 190), (34, 38, 16, 225)):
        c.circle(cx, cy, r, (g, g, g + 10, 190), blur=3)
    return _save(c, folder, 'smoke.png')


def draw_shard(folder):
    c = Canvas(40, 24)
    c.polygon([(2, 12), (14, 3), (38, 10), (16, 21)], (255, 150, 40, 255), outline=(255, 230, 120, 255), width=2)
    return _save(c, folder, 'shard.png')


def draw_candy_cane(folder):
    c = Canvas(70, 150)
    # the hook and the shaft in white, then the red bands over them
    c.line([(24, 140), (24, 40)], (255, 250, 250, 255), 18)
    hook = [(24 + 22 - 22 * math.cos(math.radians(a)), 40 - 22 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
    c.line(hook, (255, 250, 250, 255), 18)
    for y in range(52, 140, 20):
        c.polygon([(15, y), (33, y - 9), (33, y - 1), (15, y + 8)], (220, 30, 60, 255))
    for a in (30, 90, 150):
        x = 24 + 22 - 22 * math.cos(math.radians(a))
        y = 40 - 22 * math.sin(math.radians(a))
        c.circle(x, y, 5, (220, 30, 60, 255))
    c.line([(19, 135), (19, 50)], (255, 255, 255, 120), 3)
    return _save(c, folder, 'candy_cane.png')


def draw_snow_chunk(folder):
    c = Canvas(40, 40)
    c.polygon([(6, 20), (14, 6), (30, 8), (36, 22), (26, 34), (10, 32)], (235, 248, 255, 255),
              outline=(150, 200, 240, 255), width=2)
    c.ellipse(18, 15, 7, 4, (255, 255, 255, 220))
    return _save(c, folder, 'snow_chunk.png')


# ---------------------------------------------------------------- motions

def hammer(folder):
    """16 frames at 0.05 s: raise, swing down onto the piece at frame 4 (the
    knock of the hammer sound), rebound, fade; hammerEnded follows at 0.8 s."""
    pic = draw_hammer(folder)
    burst = draw_burst(folder, 'impact.png', 150, (255, 250, 200, 255), (255, 190, 40, 255))
    spark = draw_sparkle(folder, 'sparkle.png', 44, (255, 230, 120, 255))
    swoosh = draw_swoosh(folder)
    cx, cy = 40, 60                       # piece centre in file coordinates
    grip = (cx + 95, cy + 80)             # head centre 124 from the grip; -50 deg puts it on the piece
    parts = [
        Part('hammer', pic, 3, (75, 160), [
            (0, dict(x=grip[0] + 20, y=grip[1] - 30, rotation=25, scale=0.7, alpha=0.2)),
            (2, dict(x=grip[0] + 10, y=grip[1] - 10, rotation=38, scale=1.0, alpha=1)),
            (3, dict(x=grip[0], y=grip[1], rotation=-5)),
            (4, dict(rotation=-50, scaleY=0.92)),
            (5, dict(rotation=-40, scaleY=1.0)),
            (6, dict(rotation=-48)),
            (11, dict(rotation=-46, alpha=1)),
            (15, dict(x=grip[0] + 15, y=grip[1] - 10, rotation=-30, alpha=0, scale=0.9)),
        ]),
        Part('swoosh', swoosh, 2, (65, 65), [
            (2, dict(x=cx + 55, y=cy + 15, rotation=-30, alpha=0.2, scale=0.9)),
            (3, dict(alpha=0.9)),
            (5, dict(alpha=0, scale=1.1)),
        ]),
        Part('impact', burst, 1, (75, 75), [
            (4, dict(x=cx, y=cy, scale=0.3, alpha=1, rotation=0)),
            (6, dict(scale=1.25, rotation=20)),
            (11, dict(scale=1.45, alpha=0, rotation=45)),
        ]),
    ]
    for i, ang in enumerate((200, 250, 310, 20)):
        dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        parts.append(Part(f'sparkle{i + 1}', spark, 4, (22, 22), [
            (4, dict(x=cx + dx * 20, y=cy + dy * 20, scale=0.4, alpha=1, rotation=0)),
            (8, dict(x=cx + dx * 95, y=cy + dy * 95, scale=1.1, rotation=90)),
            (12, dict(x=cx + dx * 120, y=cy + dy * 120, scale=0.5, alpha=0, rotation=160)),
        ]))
    write_sheet(folder, 'sheets11.xml', 'animations11.xml', 'hammer', 16, parts)


def bomb(folder):
    """50 frames at 0.01 s: the bomb swells with a fizzing fuse, then bursts
    into a flash, a shock ring, flying embers and smoke."""
    body = draw_bomb(folder)
    spark = draw_burst(folder, 'fuse_spark.png', 48, (255, 255, 220, 255), (255, 160, 30, 255), points=8)
    flash = draw_flash(folder)
    ring = draw_ring(folder, 'shock_ring.png', (255, 200, 90, 230))
    smoke = draw_smoke(folder)
    shard = draw_shard(folder)
    cx, cy = 40, 45
    tip = (20, -52)                       # fuse tip from the bomb's centre at scale 1
    swell = [(0, 0.6), (4, 1.0), (8, 0.92), (12, 1.25), (15, 1.4)]
    parts = [Part('bomb', body, 3, (50, 62), [(f, dict(x=cx, y=cy, scale=s, alpha=1, rotation=(f % 4 - 1.5) * 3))
                                              for f, s in swell])]
    parts.append(Part('fuse_spark', spark, 4, (24, 24),
                      [(f, dict(x=cx + tip[0] * s, y=cy + tip[1] * s, scale=0.6 + 0.5 * (f % 2), rotation=f * 37, alpha=1))
                       for f, s in swell]))
    parts += [
        Part('flash', flash, 5, (128, 128), [
            (15, dict(x=cx, y=cy, scale=0.3, alpha=1)),
            (20, dict(scale=1.8, alpha=1)),
            (32, dict(scale=2.4, alpha=0)),
        ]),
        Part('shock_ring', ring, 2, (128, 128), [
            (16, dict(x=cx, y=cy, scale=0.2, alpha=0.95)),
            (28, dict(scale=2.2, alpha=0.6)),
            (40, dict(scale=3.0, alpha=0)),
        ]),
    ]
    for i in range(8):
        ang = i * 45 + 20
        dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        parts.append(Part(f'ember{i + 1}', shard, 6, (20, 12), [
            (16, dict(x=cx + dx * 20, y=cy + dy * 20, rotation=-ang, scale=1.3, alpha=1)),
            (30, dict(x=cx + dx * 190, y=cy + dy * 190 + 20, rotation=-ang + 90, scale=0.9, alpha=0.9)),
            (38, dict(x=cx + dx * 230, y=cy + dy * 230 + 50, rotation=-ang + 140, scale=0.5, alpha=0)),
        ]))
    for i in range(5):
        ang = i * 72 + 54
        dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        parts.append(Part(f'smoke{i + 1}', smoke, 1, (48, 48), [
            (18, dict(x=cx + dx * 30, y=cy + dy * 30, scale=0.8, alpha=0.9, rotation=i * 40)),
            (35, dict(x=cx + dx * 120, y=cy + dy * 120 - 20, scale=2.0, alpha=0.6, rotation=i * 40 + 30)),
            (49, dict(x=cx + dx * 150, y=cy + dy * 150 - 40, scale=2.5, alpha=0, rotation=i * 40 + 50)),
        ]))
    write_sheet(folder, 'sheets6.xml', 'animations6.xml', 'bomb', 50, parts)


def weapon_on_monster(folder):
    """14 frames at 0.05 s: a spinning candy cane flies in from the upper left,
    strikes the boss's cell at frame 4 and bounces off in a puff of snow."""
    cane = draw_candy_cane(folder)
    pow_ = draw_burst(folder, 'hit_burst.png', 160, (240, 250, 255, 255), (120, 190, 255, 255), points=12)
    chunk = draw_snow_chunk(folder)
    cx, cy = 50, 50
    parts = [
        Part('candy_cane', cane, 3, (35, 75), [
            (0, dict(x=cx - 230, y=cy - 200, rotation=0, scale=0.8, alpha=1)),
            (2, dict(x=cx - 120, y=cy - 105, rotation=300, scale=1.0)),
            (4, dict(x=cx - 10, y=cy - 10, rotation=620)),
            (6, dict(x=cx - 70, y=cy - 60, rotation=560, alpha=0.9)),
            (8, dict(x=cx - 110, y=cy - 40, rotation=500, alpha=0, scale=0.8)),
        ]),
        Part('hit_burst', pow_, 4, (80, 80), [
            (4, dict(x=cx, y=cy, scale=0.3, alpha=1, rotation=0)),
            (6, dict(scale=1.3, rotation=15)),
            (10, dict(scale=1.6, alpha=0, rotation=30)),
        ]),
    ]
    for i, ang in enumerate((160, 215, 270, 325, 20)):
        dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        parts.append(Part(f'snow_chunk{i + 1}', chunk, 5, (20, 20), [
            (4, dict(x=cx + dx * 15, y=cy + dy * 15, scale=0.6, alpha=1, rotation=0)),
            (9, dict(x=cx + dx * 110, y=cy + dy * 110 + 10, scale=1.0, rotation=120)),
            (13, dict(x=cx + dx * 140, y=cy + dy * 140 + 45, scale=0.7, alpha=0, rotation=220)),
        ]))
    write_sheet(folder, 'sheets17.xml', 'animations17.xml', 'weapon', 14, parts)


def build(res):
    bomb(f'{res}/Glacey_res/pic/effect/bomb')
    hammer(f'{res}/Glacey_res/pic/effect/hammer')
    weapon_on_monster(f'{res}/Glacey_res/pic/effect/weapon_on_monster')
