"""Checks the generated data files against what the game looks up in them:
the widget names of every layout, the files every layout, sheet, particle
definition, skeleton and armature points at, and the shape rules of the
cut-out animation files. Exits non-zero with one line per problem.
Usage: check.py RES_DIR"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

# Widget names each layout must hold (what the dialogs and the map look up).
REQUIRED = {
    'TargetUi.json': ['buttonClose', 'buttonPlay', 'lblLevel', 'imageStar', 'lblTargetPos'],
    'Success_New.json': ['LabelTitle', 'LabelTitle_1', 'LabelScore', 'character', 'buttonNext', 'buttonReplay',
                         'star1', 'star2', 'star3', 'JewelImage', 'ScoreNumber'],
    'Continue.json': ['buttonClose', 'buttonContinue', 'buttonAddCoin'],
    'Failed.json': ['characterImg', 'LabelTitle', 'LabelTitle_0', 'buttonClose', 'buttonTryAgain'] +
                   [f'imgHeart{i}' for i in range(1, 6)],
    'BuyItem.json': ['buttonClose', 'LabelTotalCoin', 'lblBuyPrice', 'lblBuyPrice1', 'buttonBuy', 'buttonBuy_0'],
    'BuyCoin.json': ['LabelTitle', 'buttonClose', 'butBuyCoin0', 'butBuyCoin1', 'lblCoin0', 'lblCoin1'],
    'DailyItem.json': ['LabelTitle', 'buttonQuit', 'counter'] + [f'dayback{i}' for i in range(1, 10)] +
                      [f'flag{i}' for i in range(1, 10)],
    'ErrDlg.json': ['LabelTitle', 'buttonOK', 'buttonClose'] + [f'LabelInstruction{i}' for i in range(1, 5)],
    'GetItem.json': ['LabelTitle', 'buttonOK'],
    'Pause.json': ['LabelTitle', 'CheckBoxSound', 'CheckBoxMusic', 'buttonResume', 'buttonQuit', 'buttonRestart'],
    'RateUi.json': [],
    'Glacey_res/LevelUi/LevelSelectScene.csb': ['maplock'] + [f'bg_map_ep{i}' for i in range(0, 6)],
}
# Types the code relies on for some names.
TYPES = {
    ('TargetUi.json', 'lblLevel'): 'Text', ('TargetUi.json', 'imageStar'): 'ImageView',
    ('DailyItem.json', 'counter'): 'TextBMFont',
    ('Pause.json', 'CheckBoxSound'): 'CheckBox', ('Pause.json', 'CheckBoxMusic'): 'CheckBox',
    ('Continue.json', 'buttonAddCoin'): 'Button', ('Continue.json', 'buttonContinue'): 'Button',
}
TEXT_TYPES = {'Text'}
PATH_KEYS = ('image', 'backgroundImage', 'normal', 'pressed', 'disabled', 'background', 'backgroundSelected',
             'cross', 'backgroundDisabled', 'crossDisabled', 'font', 'titleFont', 'fnt', 'atlas')

problems = []


def problem(msg):
    problems.append(msg)


def walk(w, path='root'):
    yield w, path
    for i, c in enumerate(w.get('children', [])):
        yield from walk(c, f'{path}.children[{i}]')


def check_layout(res, name):
    try:
        with open(os.path.join(res, name), encoding='utf-8') as fh:
            doc = json.load(fh)
    except (OSError, ValueError) as e:
        return problem(f'{name}: {e}')
    if doc.get('format') != 'glacey-layout' or doc.get('version') != 1:
        problem(f'{name}: not a glacey-layout version 1 file')
    widgets = list(walk(doc['root']))
    by_name = {}
    for w, path in widgets:
        if w.get('name'):
            by_name.setdefault(w['name'], (w, path))
        for key in PATH_KEYS:
            if w.get(key) and not os.path.exists(os.path.join(res, w[key])):
                problem(f'{name}: {path}.{key}: missing file {w[key]}')
    for need in REQUIRED[name]:
        if need not in by_name:
            problem(f'{name}: no widget named "{need}"')
    for (layout, wname), wtype in TYPES.items():
        if layout == name and wname in by_name and by_name[wname][0]['type'] != wtype:
            problem(f'{name}: "{wname}" is a {by_name[wname][0]["type"]}, expected {wtype}')
    # outlined titles are rebuilt from a text widget
    for need in REQUIRED[name]:
        if need.startswith('Label') and need in by_name and by_name[need][0]['type'] not in TEXT_TYPES:
            problem(f'{name}: "{need}" must be a Text')
    if name == 'RateUi.json':
        holders = [w for w, _ in widgets if w.get('tag') == 1]
        tags = sorted(c.get('tag') for c in holders[0].get('children', []) if c['type'] == 'Button') if holders else []
        if tags != [2, 3, 4]:
            problem(f'{name}: the child tagged 1 must hold buttons tagged 2, 3 and 4 (has {tags})')
    if name.endswith('LevelSelectScene.csb'):
        count = 0
        for k in range(1, 6):
            seg = by_name.get(f'bg_map_ep{k}', ({}, ''))[0]
            for level in seg.get('children', []):
                kids = {c.get('name'): c['type'] for c in level.get('children', [])}
                if kids.get('btn') != 'Button' or kids.get('label') != 'TextAtlas' or kids.get('star') != 'Sprite':
                    problem(f'{name}: bg_map_ep{k}/{level.get("name")}: needs btn (Button), label (TextAtlas), star (Sprite)')
                count += 1
        if count != 150:
            problem(f'{name}: {count} level nodes, expected 150 across the five segments')


def check_sheet(res, folder, sheet, anim):
    base = os.path.join(res, folder)
    parts = {}
    for t in ET.parse(os.path.join(base, sheet)).iter('Texture'):
        a = t.attrib
        first = next(iter(a.values()))
        parts[first] = a
        if not os.path.exists(os.path.join(base, a['path'])):
            problem(f'{folder}/{sheet}: missing part picture {a["path"]}')
    anims = list(ET.parse(os.path.join(base, anim)).iter('Animation'))
    if len(anims) != 1:
        problem(f'{folder}/{anim}: expected one Animation, found {len(anims)}')
    for a in anims:
        if set(a.attrib) != {'name', 'frameCount'}:
            problem(f'{folder}/{anim}: Animation must carry only name and frameCount')
        count = int(a.get('frameCount'))
        for part in a.iter('Part'):
            if part.get('name') not in parts:
                problem(f'{folder}/{anim}: part {part.get("name")} is not in the sheet')
            for f in part.iter('Frame'):
                last = list(f.attrib)[-1]
                if not re.fullmatch(r'0|[1-9][0-9]*', f.attrib[last]) or int(f.attrib[last]) >= count:
                    problem(f'{folder}/{anim}: a Frame of {part.get("name")} does not end with a frame number below {count}')


def check_plist(res, path):
    root = ET.parse(os.path.join(res, path)).getroot()
    d = root.find('dict')
    items = list(d)
    keys = {items[i].text: items[i + 1] for i in range(0, len(items), 2)}
    for need in ('maxParticles', 'duration', 'particleLifespan', 'textureFileName'):
        if need not in keys:
            problem(f'{path}: no {need}')
    tex = keys['textureFileName'].text
    if not (os.path.exists(os.path.join(res, os.path.dirname(path), tex)) or os.path.exists(os.path.join(res, tex))):
        problem(f'{path}: missing texture {tex}')
    if float(keys['duration'].text) <= 0:
        problem(f'{path}: a one-shot effect needs a positive duration (it removes itself when done)')


def check_skeleton(res):
    regions = set()
    with open(os.path.join(res, 'ani/skeleton.atlas'), encoding='utf-8') as fh:
        for line in fh:
            p = line.split()
            if p and p[0] == 'page' and not os.path.exists(os.path.join(res, 'ani', p[1])):
                problem(f'ani/skeleton.atlas: missing page {p[1]}')
            if p and p[0] == 'region':
                regions.add(p[1])
    with open(os.path.join(res, 'ani/skeleton.json'), encoding='utf-8') as fh:
        sk = json.load(fh)
    for s in sk['slots']:
        if s.get('attachment') and s['attachment'] not in regions:
            problem(f'ani/skeleton.json: slot {s["name"]} uses unknown region {s["attachment"]}')
    for name in ('normal', 'jump', 'fastjump', 'Cry'):
        if name not in sk['animations']:
            problem(f'ani/skeleton.json: no animation "{name}"')
    for anim in sk['animations'].values():
        for keys in anim.get('slots', {}).values():
            for k in keys:
                if k.get('attachment') and k['attachment'] not in regions:
                    problem(f'ani/skeleton.json: key uses unknown region {k["attachment"]}')


def check_armature(res, path):
    with open(os.path.join(res, path), encoding='utf-8') as fh:
        arm = json.load(fh)
    folder = os.path.dirname(path)
    for b in arm['bones']:
        if b.get('image') and not os.path.exists(os.path.join(res, folder, b['image'])):
            problem(f'{path}: bone {b["name"]}: missing picture {b["image"]}')


def main(res):
    for name in REQUIRED:
        check_layout(res, name)
    check_sheet(res, 'Glacey_res/pic/effect/bomb', 'sheets6.xml', 'animations6.xml')
    check_sheet(res, 'Glacey_res/pic/effect/hammer', 'sheets11.xml', 'animations11.xml')
    check_sheet(res, 'Glacey_res/pic/effect/weapon_on_monster', 'sheets17.xml', 'animations17.xml')
    check_plist(res, 'Glacey_res/pic/effect/pinata_explode.plist')
    check_plist(res, 'Glacey_res/pic_particle/particle_texture_shirion.plist')
    check_skeleton(res)
    check_armature(res, 'Glacey_res/pic/armature/penguin/penguin.ExportJson')
    check_armature(res, 'Glacey_res/pic/armature/penguin_failed/penguin_failed.ExportJson')
    for p in problems:
        print(p, file=sys.stderr)
    print(f'check  {len(problems)} problem(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else 'res'))
