"""Editor layouts of the dialogs (".json" at the resource root) and of the
level map ("Glacey_res/LevelUi/LevelSelectScene.csb"), in the glacey-layout
format. Every widget the game looks up by name is a direct child of the
root, placed in root coordinates, because the dialogs reuse those positions
in the panel's space (goal row, stars, mascot placeholder, coin counter).

Pictures are the interface pictures by name; their sizes come from
assets-src/ui/sizes.tsv so that scaled backgrounds cover what they should."""
import json
import os

W, H = 648, 1151
FONT = 'Glacey_res/fonts/Cooper Black.ttf'
DLG = 'Glacey_res/pic/ui/dialog/'
UI = 'Glacey_res/pic/ui/'
WHITE = [255, 255, 255]
INK = [7, 95, 155]            # body text on the light panels
GOLD = [255, 214, 72]
PINK = [197, 47, 116]          # what the player must know: what is missing
COUNTER_FNT = 'Glacey_res/fonts/daily_counter.fnt'

_HERE = os.path.dirname(os.path.abspath(__file__))
_UI_SRC = os.path.join(_HERE, '..', 'ui')


def _sizes():
    sizes = {}
    with open(os.path.join(_UI_SRC, 'sizes.tsv'), encoding='utf-8') as fh:
        for line in fh:
            if line.startswith('#') or not line.strip():
                continue
            path, w, h = line.rstrip('\n').split('\t')
            sizes[path] = (int(w), int(h))
    return sizes


SIZES = _sizes()


def size_of(path):
    if path not in SIZES:
        raise KeyError(f'{path}: not an interface picture (assets-src/ui/sizes.tsv)')
    return SIZES[path]


# ------------------------------------------------------------ widget helpers

def widget(type_, name='', pos=(0, 0), **kw):
    w = {'type': type_}
    if name:
        w['name'] = name
    w['position'] = [round(pos[0], 2), round(pos[1], 2)]
    w.update(kw)
    return w


def image(path, pos, scale=1, name='', **kw):
    size_of(path)
    w = widget('ImageView', name, pos, image=path, **kw)
    if scale != 1:
        w['scale'] = scale if isinstance(scale, (int, float)) else [round(scale[0], 4), round(scale[1], 4)]
    return w


def text(name, string, pos, size, colour=WHITE, area=None, align='center', **kw):
    w = widget('Text', name, pos, text=string, font=FONT, fontSize=size, color=colour, hAlign=align, **kw)
    if area:
        w['areaSize'] = list(area)
    return w


def button(name, normal, pos, pressed=None, title=None, title_size=34, scale=1, **kw):
    size_of(normal)
    w = widget('Button', name, pos, normal=normal)
    if pressed:
        size_of(pressed)
        w['pressed'] = pressed
    if title is not None:
        w.update(title=title, titleFont=FONT, titleFontSize=title_size, titleColor=WHITE)
    if scale != 1:
        w['scale'] = scale
    w.update(kw)
    return w


def action_button(name, pos, title, scale=1, **kw):
    """The wide purple button with its caption written by the layout."""
    return button(name, DLG + 'button_spin.png', pos, title=title, scale=scale, **kw)


def close_button(pos, name='buttonClose'):
    return button(name, DLG + 'button_close.png', pos, pressed=DLG + 'button_close_down.png')


def panel_back(cx, cy, w, h):
    """The dialog card stretched to w x h units around (cx, cy)."""
    pw, ph = size_of(DLG + 'start_bg.png')
    return image(DLG + 'start_bg.png', (cx, cy), (w / pw, h / ph))


def ribbon(cx, cy, width):
    """Title ribbon: two caps and a stretched middle, about 141 units high."""
    lw, _ = size_of(DLG + 'title_left.png')
    mw, _ = size_of(DLG + 'title_center.png')
    rw, _ = size_of(DLG + 'title_right.png')
    middle = width - lw - rw
    return [
        image(DLG + 'title_center.png', (cx, cy), (middle / mw, 1)),
        image(DLG + 'title_left.png', (cx - middle / 2 - lw / 2 + 1, cy)),
        image(DLG + 'title_right.png', (cx + middle / 2 + rw / 2 - 1, cy)),
    ]


def root(children, anchor=None, **kw):
    r = {'type': 'Panel', 'name': 'root', 'size': [W, H], 'children': children}
    if anchor:
        r['anchor'] = anchor
    r.update(kw)
    return {'format': 'glacey-layout', 'version': 1, 'root': r}


# ------------------------------------------------------------ dialogs

def target_ui():
    """Level start: level title, stars held, the goal row and Play."""
    return root([
        panel_back(324, 610, 560, 600),
        *ribbon(324, 880, 430),
        text('lblLevel', 'Level 1', (324, 890), 56),
        close_button((578, 885)),
        image(DLG + 'level_star0.png', (324, 770), name='imageStar'),
        image(DLG + 'target_bg.png', (324, 590)),
        # "Goals in N moves": the code writes the level's moves in
        text('lblMoves', 'Goals', (324, 690), 32, INK),
        widget('Node', 'lblTargetPos', (324, 585)),
        # the goal counts stand under the icons (placed by the code)
        button('buttonPlay', UI + 'mainmenu/bt_play.png', (324, 415), pressed=UI + 'mainmenu/bt_play_down.png',
               children=[image(DLG + 'text_play.png', (150, 64), 0.9)]),
    ])


def success_new():
    """Level complete: title, three star places, score, new-star coins,
    the mascot's place, Replay and Next."""
    star_places = [(196, 735), (324, 765), (452, 735)]
    return root([
        panel_back(324, 600, 560, 690),
        *ribbon(324, 915, 440),
        text('LabelTitle', 'Level 1', (324, 925), 56),
        text('LabelTitle_1', 'Complete!', (324, 840), 46, GOLD),
        *[image(DLG + f'star1{i}.png', p, 0.5, name=f'star{i + 1}') for i, p in enumerate(star_places)],
        text('', 'Score', (324, 660), 30, INK),
        text('LabelScore', '0', (324, 612), 50),
        image(UI + 'widgets/coins.png', (290, 545), 0.55, name='JewelImage'),
        text('ScoreNumber', 'x 1', (360, 545), 38, GOLD),
        # the mascot stands 100 below this placeholder, centred on its middle
        widget('ImageView', 'character', (120, 520), size=[150, 150]),
        button('buttonReplay', DLG + 'button_replay.png', (282, 335), pressed=DLG + 'button_replay_down.png'),
        action_button('buttonNext', (470, 335), 'Next', scale=0.8),
    ])


def continue_ui():
    """Out of moves: five more for nine coins."""
    return root([
        panel_back(324, 610, 560, 580),
        *ribbon(324, 870, 430),
        text('', 'Out of Moves', (324, 880), 48),
        close_button((578, 878)),
        image(DLG + 'continue_back.png', (324, 710)),
        # what the level still asks for (written by the code)
        text('lblMissing', '', (324, 582), 26, PINK, area=(520, 64)),
        text('', 'Get 5 more moves and keep playing!', (324, 535), 24, INK, area=(440, 40)),
        button('buttonAddCoin', DLG + 'coin_slot.png', (324, 470)),
        # A light window for the counter, whose blue would vanish on the slot.
        image(DLG + 'start_bg.png', (338, 472), (0.22, 0.075)),
        action_button('buttonContinue', (324, 370), None, children=[
            text('', 'Continue', (92, 50), 32),
            text('', '9', (180, 52), 36, GOLD),
        ]),
    ])


def failed():
    """Level failed: the crying mascot, the lives left, Try again."""
    hearts = []
    for i in range(1, 6):
        x = 324 + (i - 3) * 84
        hearts.append(image(DLG + 'heart_back.png', (x, 470)))
        hearts.append(image(DLG + 'heart.png', (x, 472), name=f'imgHeart{i}'))
    return root([
        panel_back(324, 610, 560, 620),
        *ribbon(324, 885, 430),
        text('LabelTitle', 'Oh no!', (324, 895), 56),
        close_button((578, 890)),
        text('LabelTitle_0', 'Level 1', (324, 800), 44, GOLD),
        image(DLG + 'light.png', (324, 640), 0.7),
        # empty placeholder: the crying mascot appears 100 below it, on the glow
        widget('ImageView', 'characterImg', (324, 740), size=[150, 150]),
        # what the level still asked for (written by the code)
        text('lblMissing', '', (324, 548), 26, PINK, area=(520, 64)),
        *hearts,
        action_button('buttonTryAgain', (324, 360), 'Try Again'),
    ])


def buy_item():
    """Booster shop: the purse, one or three of a booster."""
    rows = []
    for y, price, name, title in ((540, 'lblBuyPrice', 'buttonBuy', 'Buy x 1'), (410, 'lblBuyPrice1', 'buttonBuy_0', 'Buy x 3')):
        rows += [
            image(UI + 'widgets/coins.png', (150, y), 0.5),
            text(price, '9', (225, y), 40, GOLD),
            action_button(name, (440, y), title, scale=0.75),
        ]
    return root([
        panel_back(324, 610, 560, 600),
        *ribbon(324, 880, 430),
        text('', 'Boosters', (324, 890), 52),
        close_button((578, 885)),
        image(DLG + 'coin_slot.png', (324, 780)),
        text('LabelTotalCoin', '0', (344, 780), 34),
        image(DLG + 'light.png', (324, 665), 0.45),
        image(UI + 'level/booster_enable.png', (324, 665)),
        # what the booster does, one line (written by the code)
        text('lblBoosterInfo', '', (324, 598), 22, INK, area=(520, 34)),
        *rows,
        image(DLG + 'banner_line.png', (324, 475), (0.9, 1)),
    ])


def buy_coin():
    """Free coins: an advert for 5, a video for 18. The dialog centres this
    root on the screen, hence the centre anchor."""
    rows = []
    for i, (y, what) in enumerate(((640, 'Watch an ad'), (470, 'Watch a video'))):
        rows += [
            image(UI + 'widgets/coins.png', (150, y), 0.75, name=f'imgCoin{i}'),
            text(f'lblCoin{i}', '5' if i == 0 else '18', (265, y + 20), 42, GOLD),
            text(f'lblOffer{i}', what, (265, y - 25), 24, INK),
            action_button(f'butBuyCoin{i}', (460, y), 'Get', scale=0.7),
        ]
    return root([
        panel_back(324, 590, 560, 560),
        *ribbon(324, 840, 430),
        text('LabelTitle', 'Free Coins', (324, 850), 52),
        close_button((578, 845)),
        *rows,
        image(DLG + 'banner_line.png', (324, 555), (0.9, 1), name='imgOfferLine'),
        text('', 'Coins buy boosters and extra moves.', (324, 370), 24, INK, area=(460, 60)),
    ], anchor=[0.5, 0.5])


# reward picture, scale and amount text for days 1..9
DAILY = [
    (UI + 'widgets/coins.png', 0.6, 'x1'), (UI + 'widgets/coins.png', 0.6, 'x2'), (UI + 'widgets/coins.png', 0.6, 'x3'),
    (DLG + 'icon1.png', 0.7, 'x1'), (DLG + 'icon5.png', 0.7, 'x1'), (DLG + 'icon2.png', 0.7, 'x1'),
    (DLG + 'icon3.png', 0.7, 'x1'), (DLG + 'icon4.png', 0.7, 'x1'), (DLG + 'icon4.png', 0.7, 'x1 +1'),
]


def daily_item():
    """Daily reward: the whole dialog, veil included, nine day cards."""
    cards = []
    for i in range(1, 10):
        col, row = (i - 1) % 3, (i - 1) // 3
        pic, scale, amount = DAILY[i - 1]
        cards.append(widget('Panel', f'dayback{i}', (144 + col * 180, 775 - row * 185),
                            anchor=[0.5, 0.5], size=[164, 170], backgroundImage=DLG + 'target_bg.png',
                            children=[
                                text('', f'Day {i}', (82, 145), 28, INK),
                                image(pic, (82, 85), scale),
                                text(f'amount{i}', amount, (82, 28), 28, GOLD),
                                image(DLG + 'flag_yes.png', (132, 40), 0.7, name=f'flag{i}', visible=False),
                            ]))
    return root([
        panel_back(324, 590, 610, 800),
        *ribbon(324, 960, 470),
        text('LabelTitle', 'Daily Reward', (324, 970), 52),
        button('buttonQuit', DLG + 'button_close.png', (602, 965), pressed=DLG + 'button_close_down.png'),
        *cards,
        text('', 'Next reward in', (324, 300), 26, INK),
        widget('TextBMFont', 'counter', (324, 252), text='00:00:00', fnt=COUNTER_FNT),
    ], backgroundColor=[0, 0, 0, 150], touchEnabled=True)


def err_dlg():
    """Notice box: exit question or other messages, OK and close."""
    instructions = [
        'No more lives left.\nCome back later!',
        'Not enough coins.',
        'Please try again later.',
        'Do you really want to leave the game?',
    ]
    return root([
        panel_back(324, 600, 560, 440),
        *ribbon(324, 800, 400),
        text('LabelTitle', 'Notice', (324, 810), 52),
        close_button((560, 805)),
        *[text(f'LabelInstruction{i + 1}', s, (324, 630), 32, INK, area=(440, 150)) for i, s in enumerate(instructions)],
        action_button('buttonOK', (324, 470), 'OK', scale=0.85),
    ])


def get_item():
    """Star box: the open box, the star bar (drawn by the code at y 725) and
    the rewards (placed by the code around y 400)."""
    return root([
        panel_back(324, 580, 560, 680),
        *ribbon(324, 875, 430),
        text('LabelTitle', 'Star Box!', (324, 885), 52),
        text('', 'You collected enough stars!', (324, 790), 28, INK),
        image(DLG + 'light.png', (324, 560), 0.55),
        image(UI + 'widgets/star_box_open.png', (324, 560), 0.6),
        # Below the third reward (placed by the code at y 370).
        action_button('buttonOK', (324, 292), 'OK', scale=0.85),
    ])


def pause():
    """Pause: sound and music switches (ticked = on), resume, restart, quit."""
    def switch(name, y):
        return widget('CheckBox', name, (470, y), background=DLG + 'flag_no.png',
                      backgroundSelected=DLG + 'flag_yes.png', cross=DLG + 'flag_yes.png', selected=True)
    return root([
        panel_back(324, 610, 560, 660),
        *ribbon(324, 905, 400),
        text('LabelTitle', 'Paused', (324, 915), 56),
        text('', 'Sounds', (230, 790), 40, INK),
        switch('CheckBoxSound', 790),
        image(DLG + 'banner_line.png', (324, 740), (0.9, 1)),
        text('', 'Music', (230, 690), 40, INK),
        switch('CheckBoxMusic', 690),
        action_button('buttonResume', (324, 575), 'Resume'),
        action_button('buttonRestart', (324, 465), 'Restart'),
        action_button('buttonQuit', (324, 355), 'Quit'),
    ])


def rate_ui():
    """Rating prompt: the child tagged 1 holds Later (2), Rate (3), No (4)."""
    return root([
        widget('Panel', 'rateBox', (0, 0), tag=1, size=[W, H], children=[
            panel_back(324, 600, 560, 600),
            *ribbon(324, 870, 460),
            text('', 'Enjoying Glacey?', (324, 880), 46),
            image(DLG + 'stars2.png', (324, 770)),
            text('', 'If you like the game, please take a moment to rate it. Thank you!', (324, 660), 28, INK,
                 area=(450, 110)),
            action_button('buttonRate', (324, 540), 'Rate Now', tag=3),
            action_button('buttonLater', (200, 420), 'Later', scale=0.7, tag=2),
            action_button('buttonNo', (448, 420), 'No, Thanks', title_size=30, scale=0.7, tag=4),
        ]),
    ])


# ------------------------------------------------------------ level map

def level_select():
    """The map: base strip, five segments of 30 level nodes, and the gate.
    Node positions follow the icy road drawn into the segment pictures."""
    with open(os.path.join(_UI_SRC, 'map_nodes.json'), encoding='utf-8') as fh:
        geo = json.load(fh)
    base = geo['base_strip']['image']
    lock = geo['lock']['image']
    size_of(base), size_of(lock)
    nodes = geo['level_nodes_from_lower_left']
    segments = []
    for k, seg in enumerate(geo['segments'], start=1):
        size_of(seg)
        levels = []
        for j, (x, y) in enumerate(nodes):
            levels.append(widget('Node', f'level_{j + 1}', (x, y), children=[
                button('btn', UI + 'level_select/level_icon/level_icon_0.png', (0, 0),
                       pressed=UI + 'level_select/level_icon/level_icon_0_down.png',
                       disabled=UI + 'level_select/level_icon/level_icon_0_locked.png'),
                widget('TextAtlas', 'label', (0, 4), text=str(j + 1), atlas='Glacey_res/fonts/level_no.png',
                       itemWidth=30, itemHeight=40, startChar='0', scale=0.8),
                widget('Sprite', 'star', (0, -38), image='Glacey_res/LevelUi/star1.png', visible=False),
            ]))
        segments.append(image(seg, (W / 2, 0), name=f'bg_map_ep{k}', children=levels))
    # the gate hangs above the point the code gives it, so it sits on the gate level's row
    return root([
        image(base, (W / 2, 0), name='bg_map_ep0'),
        *segments,
        image(lock, (W / 2, 0), name='maplock', anchor=[0.5, 1.0]),
    ], type='Node')


LAYOUTS = {
    'TargetUi.json': target_ui,
    'Success_New.json': success_new,
    'Continue.json': continue_ui,
    'Failed.json': failed,
    'BuyItem.json': buy_item,
    'BuyCoin.json': buy_coin,
    'DailyItem.json': daily_item,
    'ErrDlg.json': err_dlg,
    'GetItem.json': get_item,
    'Pause.json': pause,
    'RateUi.json': rate_ui,
    'Glacey_res/LevelUi/LevelSelectScene.csb': level_select,
}


def counter_font(res):
    """Bitmap font for the daily countdown over the score digit atlas
    (glyphs 32 x 45, "0123456789:")."""
    gw, gh = 32, 45
    lines = [f'info face="score_white_black" size={gh}', f'common lineHeight={gh + 4} base={gh - 6}',
             'page id=0 file="score_white_black.png"', 'chars count=11']
    for i, ch in enumerate('0123456789:'):
        advance = 20 if ch == ':' else 29
        xoff = -6 if ch == ':' else -1
        lines.append(f'char id={ord(ch)} x={i * gw} y=0 width={gw} height={gh} xoffset={xoff} yoffset=2 xadvance={advance}')
    path = os.path.join(res, COUNTER_FNT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines) + '\n')


def build(res):
    counter_font(res)
    for name, fn in LAYOUTS.items():
        doc = fn()
        path = os.path.join(res, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8', newline='\n') as fh:
            json.dump(doc, fh, indent=1)
            fh.write('\n')
