"""The mascot: a small penguin in a red scarf.

The skeleton ("ani/skeleton.json" + ".atlas") is what the game screen and the
level complete and failed dialogs play: "normal" (idle, looping), "jump",
"fastjump" (cheering) and "Cry". The two armatures carry the same penguin
for the armature store. Skeleton space: y up, the origin between the feet,
about 190 units tall."""
import json
import os

from PIL import Image

from datagen.draw import Canvas, save_image

NAVY = (38, 52, 92, 255)
NAVY_DARK = (20, 28, 56, 255)
WHITE = (250, 252, 255, 255)
ORANGE = (255, 150, 40, 255)
ORANGE_DARK = (200, 95, 20, 255)
RED = (220, 40, 60, 255)
BLACK = (16, 16, 24, 255)


# ------------------------------------------------------------ part pictures

def p_body():
    c = Canvas(124, 140)
    c.ellipse(62, 72, 58, 66, NAVY, outline=NAVY_DARK, width=3)
    c.ellipse(48, 50, 20, 28, (255, 255, 255, 40), blur=2)
    return c


def p_belly():
    c = Canvas(84, 104)
    c.ellipse(42, 52, 38, 48, WHITE)
    c.ellipse(42, 84, 26, 12, (228, 238, 250, 255), blur=4)
    return c


def p_head():
    c = Canvas(108, 96)
    c.ellipse(54, 48, 52, 45, NAVY, outline=NAVY_DARK, width=3)
    # the white face: two lobes meeting under the eyes
    c.ellipse(38, 56, 22, 24, WHITE)
    c.ellipse(70, 56, 22, 24, WHITE)
    c.ellipse(54, 66, 30, 18, WHITE)
    c.ellipse(40, 22, 16, 9, (255, 255, 255, 50), blur=2)
    return c


def p_eyes_open():
    c = Canvas(64, 30)
    for x in (16, 48):
        c.ellipse(x, 15, 9, 12, BLACK)
        c.circle(x + 3, 10, 3.5, WHITE)
    return c


def p_eyes_closed():
    c = Canvas(64, 30)
    for x in (16, 48):
        # happy closed eyes: upward arcs
        c.line([(x - 9, 18), (x - 5, 11), (x, 9), (x + 5, 11), (x + 9, 18)], BLACK, 4)
    return c


def p_eyes_sad():
    c = Canvas(64, 30)
    for x, s in ((16, 1), (48, -1)):
        c.ellipse(x, 18, 8, 9, BLACK)
        c.circle(x + 2, 15, 2.5, WHITE)
        c.line([(x - 9 * s, 6), (x + 8 * s, 2)], BLACK, 3)
    return c


def p_beak():
    c = Canvas(40, 26)
    c.polygon([(4, 6), (36, 6), (20, 24)], ORANGE, outline=ORANGE_DARK, width=2)
    c.line([(8, 9), (32, 9)], (255, 210, 140, 255), 3)
    return c


def p_cheeks():
    c = Canvas(96, 20)
    c.ellipse(12, 10, 10, 6, (255, 130, 160, 150), blur=1.5)
    c.ellipse(84, 10, 10, 6, (255, 130, 160, 150), blur=1.5)
    return c


def p_wing(left):
    c = Canvas(40, 86)
    pts = [(20, 4), (34, 24), (32, 60), (20, 84), (10, 60), (6, 24)]
    if left:
        pts = [(40 - x, y) for x, y in pts]
    c.polygon(pts, NAVY, outline=NAVY_DARK, width=3)
    return c


def p_foot():
    c = Canvas(48, 24)
    c.ellipse(24, 14, 22, 9, ORANGE, outline=ORANGE_DARK, width=2)
    for x in (14, 24, 34):
        c.line([(x, 10), (x, 20)], ORANGE_DARK, 2)
    return c


def p_scarf():
    c = Canvas(112, 40)
    c.rrect(4, 4, 104, 22, 11, RED, outline=(150, 20, 40, 255), width=2)
    for x in (24, 52, 80):
        c.rrect(x, 5, 8, 20, 3, WHITE)
    c.rrect(70, 14, 22, 24, 6, RED, outline=(150, 20, 40, 255), width=2)
    c.rrect(74, 30, 14, 6, 2, WHITE)
    return c


def p_tear():
    c = Canvas(20, 28)
    c.polygon([(10, 1), (17, 16), (10, 26), (3, 16)], (120, 200, 255, 230))
    c.ellipse(10, 18, 7, 8, (120, 200, 255, 230))
    c.ellipse(8, 16, 2, 3, (255, 255, 255, 220))
    return c


PARTS = {
    'body': p_body, 'belly': p_belly, 'head': p_head,
    'eyes_open': p_eyes_open, 'eyes_closed': p_eyes_closed, 'eyes_sad': p_eyes_sad,
    'beak': p_beak, 'cheeks': p_cheeks,
    'wing_l': lambda: p_wing(True), 'wing_r': lambda: p_wing(False),
    'foot': p_foot, 'scarf': p_scarf, 'tear': p_tear,
}


# ------------------------------------------------------------ rig

ROOT_SCALE = 0.56
ROOT_Y = -58        # lifts the feet so the origin sits mid-body

# Bones: name, parent, x, y (parent space, y up; below the root in picture
# units, which the root scales by ROOT_SCALE).
BONES = [
    ('root', None, 0, ROOT_Y),
    ('body', 'root', 0, 12),
    ('head', 'body', 0, 122),
    ('wing_l', 'body', -54, 96),
    ('wing_r', 'body', 54, 96),
    ('foot_l', 'root', -24, 8),
    ('foot_r', 'root', 24, 8),
    ('tear_l', 'head', -22, 8),
    ('tear_r', 'head', 22, 8),
]

# Slots bottom to top: name, bone, attachment, x, y (picture centre in bone space).
SLOTS = [
    ('foot_l', 'foot_l', 'foot', 0, 0),
    ('foot_r', 'foot_r', 'foot', 0, 0),
    ('wing_l', 'wing_l', 'wing_l', -6, -34),
    ('wing_r', 'wing_r', 'wing_r', 6, -34),
    ('body', 'body', 'body', 0, 62),
    ('belly', 'body', 'belly', 0, 50),
    ('scarf', 'body', 'scarf', 6, 108),
    ('head', 'head', 'head', 0, 38),
    ('cheeks', 'head', 'cheeks', 0, 22),
    ('eyes', 'head', 'eyes_open', 0, 44),
    ('beak', 'head', 'beak', 0, 26),
    ('tear_l', 'tear_l', None, 0, 0),
    ('tear_r', 'tear_r', None, 0, 0),
]


def k(t, **v):
    return dict(time=t, **v)


ANIMATIONS = {
    # idle: breathing, a slow head tilt, swaying wings and a blink
    'normal': {
        'duration': 2.0,
        'bones': {
            'body': [k(0, scaleY=1.0), k(0.5, scaleY=0.97, scaleX=1.02), k(1.0, scaleY=1.0, scaleX=1.0),
                     k(1.5, scaleY=0.97, scaleX=1.02), k(2.0, scaleY=1.0, scaleX=1.0)],
            'head': [k(0, rotation=0, y=0), k(0.5, rotation=-4, y=-2), k(1.0, rotation=0, y=0),
                     k(1.5, rotation=4, y=-2), k(2.0, rotation=0, y=0)],
            'wing_l': [k(0, rotation=0), k(0.5, rotation=6), k(1.0, rotation=0), k(1.5, rotation=6), k(2.0, rotation=0)],
            'wing_r': [k(0, rotation=0), k(0.5, rotation=-6), k(1.0, rotation=0), k(1.5, rotation=-6), k(2.0, rotation=0)],
        },
        'slots': {'eyes': [k(0, attachment='eyes_open'), k(1.3, attachment='eyes_closed'), k(1.42, attachment='eyes_open')]},
    },
    # one hop: crouch, leap with wings up, land and settle
    'jump': {
        'duration': 0.6,
        'bones': {
            'root': [k(0, y=0), k(0.12, y=0), k(0.3, y=32), k(0.47, y=0), k(0.6, y=0)],
            'body': [k(0, scaleY=1, scaleX=1), k(0.12, scaleY=0.86, scaleX=1.08), k(0.2, scaleY=1.08, scaleX=0.95),
                     k(0.47, scaleY=0.9, scaleX=1.06), k(0.6, scaleY=1, scaleX=1)],
            'wing_l': [k(0, rotation=0), k(0.2, rotation=70), k(0.4, rotation=40), k(0.6, rotation=0)],
            'wing_r': [k(0, rotation=0), k(0.2, rotation=-70), k(0.4, rotation=-40), k(0.6, rotation=0)],
            'foot_l': [k(0, rotation=0), k(0.3, rotation=-15), k(0.47, rotation=0)],
            'foot_r': [k(0, rotation=0), k(0.3, rotation=15), k(0.47, rotation=0)],
        },
        'slots': {'eyes': [k(0, attachment='eyes_open'), k(0.17, attachment='eyes_closed'), k(0.5, attachment='eyes_open')]},
    },
    # cheering: quick hops with flapping wings and happy eyes
    'fastjump': {
        'duration': 0.5,
        'bones': {
            'root': [k(0, y=0), k(0.08, y=0), k(0.25, y=26), k(0.42, y=0), k(0.5, y=0)],
            'body': [k(0, scaleY=0.9, scaleX=1.06), k(0.12, scaleY=1.06, scaleX=0.96), k(0.42, scaleY=0.92, scaleX=1.05),
                     k(0.5, scaleY=0.9, scaleX=1.06)],
            'head': [k(0, rotation=-5), k(0.25, rotation=5), k(0.5, rotation=-5)],
            'wing_l': [k(0, rotation=20), k(0.12, rotation=95), k(0.25, rotation=40), k(0.37, rotation=95), k(0.5, rotation=20)],
            'wing_r': [k(0, rotation=-20), k(0.12, rotation=-95), k(0.25, rotation=-40), k(0.37, rotation=-95), k(0.5, rotation=-20)],
        },
        'slots': {'eyes': [k(0, attachment='eyes_closed')]},
    },
    # crying: head hung, sobbing shoulders, tears running down both cheeks
    'Cry': {
        'duration': 1.2,
        'bones': {
            'head': [k(0, rotation=0, y=-6), k(0.3, rotation=-3, y=-9), k(0.6, rotation=0, y=-6), k(0.9, rotation=3, y=-9),
                     k(1.2, rotation=0, y=-6)],
            'body': [k(0, scaleY=0.97), k(0.15, scaleY=1.0), k(0.3, scaleY=0.96), k(0.45, scaleY=1.0), k(0.6, scaleY=0.97),
                     k(0.75, scaleY=1.0), k(0.9, scaleY=0.96), k(1.05, scaleY=1.0), k(1.2, scaleY=0.97)],
            'wing_l': [k(0, rotation=-12), k(0.6, rotation=-18), k(1.2, rotation=-12)],
            'wing_r': [k(0, rotation=12), k(0.6, rotation=18), k(1.2, rotation=12)],
            'tear_l': [k(0, y=12, scaleX=0.4, scaleY=0.4), k(0.2, y=6, scaleX=1, scaleY=1), k(1.0, y=-40, scaleX=0.8, scaleY=1.1),
                       k(1.2, y=-48, scaleX=0.3, scaleY=0.3)],
            'tear_r': [k(0, y=-20, scaleX=0.9, scaleY=1), k(0.4, y=-48, scaleX=0.3, scaleY=0.3), k(0.6, y=12, scaleX=0.4, scaleY=0.4),
                       k(0.8, y=6, scaleX=1, scaleY=1), k(1.2, y=-20, scaleX=0.9, scaleY=1)],
        },
        'slots': {
            'eyes': [k(0, attachment='eyes_sad')],
            'cheeks': [k(0, attachment=None)],
            'tear_l': [k(0, attachment='tear'), k(1.15, attachment=None)],
            'tear_r': [k(0, attachment='tear'), k(0.42, attachment=None), k(0.58, attachment='tear')],
        },
    },
}


def _pack(images, width=256, pad=2):
    """Shelf packing, tallest first; returns (page, {name: (x, y, w, h)})."""
    order = sorted(images, key=lambda n: (-images[n].height, n))
    x = y = shelf = 0
    rects = {}
    for n in order:
        im = images[n]
        if x + im.width + pad > width:
            x, y, shelf = 0, y + shelf + pad, 0
        rects[n] = (x, y, im.width, im.height)
        x += im.width + pad
        shelf = max(shelf, im.height)
    height = y + shelf
    page = Image.new('RGBA', (width, height), (0, 0, 0, 0))
    for n, (rx, ry, _, _) in rects.items():
        page.paste(images[n], (rx, ry))
    return page, rects


def _write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as fh:
        json.dump(doc, fh, indent=1, sort_keys=False)
        fh.write('\n')


def _skeleton_doc():
    bones = []
    for name, parent, x, y in BONES:
        b = {'name': name}
        if parent:
            b.update(parent=parent, x=x, y=y)
        else:
            b.update(x=x, y=y, scaleX=ROOT_SCALE, scaleY=ROOT_SCALE)
        bones.append(b)
    slots = []
    for name, bone, att, x, y in SLOTS:
        s = {'name': name, 'bone': bone, 'attachment': att}
        if x or y:
            s.update(x=x, y=y)
        slots.append(s)
    return {'format': 'glacey-skeleton', 'version': 1, 'bones': bones, 'slots': slots, 'animations': ANIMATIONS}


def skeleton(res):
    images = {n: fn().image() for n, fn in sorted(PARTS.items())}
    page, rects = _pack(images)
    save_image(page, f'{res}/ani/skeleton.png')
    lines = ['# mascot penguin: one page, regions in pixels from the top-left', 'page skeleton.png']
    for n in sorted(rects):
        x, y, w, h = rects[n]
        lines.append(f'region {n} {x} {y} {w} {h}')
    with open(f'{res}/ani/skeleton.atlas', 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines) + '\n')
    _write_json(f'{res}/ani/skeleton.json', _skeleton_doc())


# Armatures: bones carry their picture centred on them, so each picture hangs
# on its own bone below the moving joint. Bone positions are y up.
def _armature_bones(prefix, eyes, tears):
    return [
        {'name': 'root', 'x': 0, 'y': ROOT_Y, 'scaleX': ROOT_SCALE, 'scaleY': ROOT_SCALE},
        {'name': 'body', 'parent': 'root', 'image': f'{prefix}_body.png', 'x': 0, 'y': 74, 'z': 2},
        {'name': 'belly', 'parent': 'body', 'image': f'{prefix}_belly.png', 'x': 0, 'y': -12, 'z': 3},
        {'name': 'scarf', 'parent': 'body', 'image': f'{prefix}_scarf.png', 'x': 6, 'y': 46, 'z': 4},
        {'name': 'shoulder_l', 'parent': 'body', 'x': -54, 'y': 34},
        {'name': 'wing_l', 'parent': 'shoulder_l', 'image': f'{prefix}_wing_l.png', 'x': -6, 'y': -34, 'z': 1},
        {'name': 'shoulder_r', 'parent': 'body', 'x': 54, 'y': 34},
        {'name': 'wing_r', 'parent': 'shoulder_r', 'image': f'{prefix}_wing_r.png', 'x': 6, 'y': -34, 'z': 1},
        {'name': 'neck', 'parent': 'body', 'x': 0, 'y': 60},
        {'name': 'head', 'parent': 'neck', 'image': f'{prefix}_head.png', 'x': 0, 'y': 38, 'z': 5},
        {'name': 'eyes', 'parent': 'head', 'image': f'{prefix}_{eyes}.png', 'x': 0, 'y': 6, 'z': 6},
        {'name': 'beak', 'parent': 'head', 'image': f'{prefix}_beak.png', 'x': 0, 'y': -12, 'z': 7},
        {'name': 'foot_l', 'parent': 'root', 'image': f'{prefix}_foot.png', 'x': -24, 'y': 8, 'z': 0},
        {'name': 'foot_r', 'parent': 'root', 'image': f'{prefix}_foot.png', 'x': 24, 'y': 8, 'z': 0},
    ] + ([
        {'name': 'tear_l', 'parent': 'head', 'image': f'{prefix}_tear.png', 'x': -22, 'y': -30, 'z': 8},
        {'name': 'tear_r', 'parent': 'head', 'image': f'{prefix}_tear.png', 'x': 22, 'y': -30, 'z': 8},
    ] if tears else [])


def armatures(res):
    def pictures(folder, prefix, names):
        for n in names:
            PARTS[n]().save(f'{folder}/{prefix}_{n}.png')

    common = ['body', 'belly', 'head', 'beak', 'wing_l', 'wing_r', 'foot', 'scarf']
    folder = f'{res}/Glacey_res/pic/armature/penguin'
    pictures(folder, 'penguin', common + ['eyes_open'])
    _write_json(f'{folder}/penguin.ExportJson', {
        'format': 'glacey-armature', 'version': 1, 'name': 'penguin',
        'bones': _armature_bones('penguin', 'eyes_open', False),
        'movements': {
            'stand': {'duration': 2.0, 'loop': True, 'bones': {
                'body': ANIMATIONS['normal']['bones']['body'],
                'neck': ANIMATIONS['normal']['bones']['head'],
                'shoulder_l': ANIMATIONS['normal']['bones']['wing_l'],
                'shoulder_r': ANIMATIONS['normal']['bones']['wing_r']}},
            'jump': {'duration': 0.6, 'loop': False, 'bones': {
                'root': ANIMATIONS['jump']['bones']['root'],
                'body': ANIMATIONS['jump']['bones']['body'],
                'shoulder_l': ANIMATIONS['jump']['bones']['wing_l'],
                'shoulder_r': ANIMATIONS['jump']['bones']['wing_r']}},
        },
    })

    folder = f'{res}/Glacey_res/pic/armature/penguin_failed'
    pictures(folder, 'penguin_failed', common + ['eyes_sad', 'tear'])
    cry = ANIMATIONS['Cry']['bones']
    _write_json(f'{folder}/penguin_failed.ExportJson', {
        'format': 'glacey-armature', 'version': 1, 'name': 'penguin_failed',
        'bones': _armature_bones('penguin_failed', 'eyes_sad', True),
        'movements': {
            'cry': {'duration': 1.2, 'loop': True, 'bones': {
                'neck': cry['head'], 'body': cry['body'],
                'shoulder_l': cry['wing_l'], 'shoulder_r': cry['wing_r'],
                'tear_l': [dict(kk, y=kk['y'] - 30) for kk in cry['tear_l']],
                'tear_r': [dict(kk, y=kk['y'] - 30) for kk in cry['tear_r']]}},
        },
    })


def build(res):
    skeleton(res)
    armatures(res)
