"""Small shared widgets: coins, stars, the star-progress bar and boxes,
and the stars under the level icons of the map."""
from . import common as C
from . import draw as D
from . import icons as I
from .registry import picture

WID = 'Glacey_res/pic/ui/widgets/'


@picture(WID + 'coins.png', 96, 96)
def coins(c, w, h):
    D.shadow(c, w, h, lambda t: D.ellipse(t, w / 2, h / 2 + 3, w * 0.42, w * 0.42), blur=3, dy=3,
             color=(0.5, 0.25, 0, 0.4))
    I.coin(c, w / 2, h / 2, w * 0.42)


@picture(WID + 'star.png', 84, 84)
def star(c, w, h):
    D.shadow(c, w, h, lambda t: D.star_path(t, w / 2, h / 2 + 3, w * 0.45, w * 0.22, round_=0.18), blur=3, dy=3,
             color=(0.5, 0.25, 0, 0.4))
    I.star(c, w / 2, h / 2 + 1, w * 0.44)


for _i, _kind in enumerate(('gold', 'pink', 'empty')):
    picture(WID + 'star%d.png' % (_i + 1), 64, 64)(lambda c, w, h, k=_kind: I.star(c, w / 2, h / 2 + 1, w * 0.44, k))


@picture(WID + 'star4.png', 64, 64)
def star4(c, w, h):
    c.set_source(D.rad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 0.85, 0.9)), (1, (1, 0.9, 0.5, 0))]))
    c.paint()
    C.sparkle(c, w / 2, h / 2, w * 0.45, (1, 1, 0.9, 1))


@picture(WID + 'star_back.png', 153, 55)
def star_back(c, w, h):
    # The game cuts x 55..98 and stretches it sixfold into the bar, so the
    # whole width is one even track; the caps round it off for other uses.
    C.inset(c, 2, 3, w - 4, h - 6, (h - 6) / 2, base=D.rgb('#4A86C6'))
    c.rectangle(6, h * 0.3, w - 12, h * 0.12)
    c.set_source_rgba(1, 1, 1, 0.15)
    c.fill()


@picture(WID + 'star_box.png', 170, 150)
def star_box(c, w, h):
    D.shadow(c, w, h, lambda t: D.rrect(t, w * 0.1, h * 0.35, w * 0.8, h * 0.55, 12), blur=5, dy=4,
             color=(0.1, 0, 0.3, 0.4))
    I.chest(c, w / 2, h * 0.55, w * 0.8)


@picture(WID + 'star_box_open.png', 200, 200)
def star_box_open(c, w, h):
    C.rays(c, w, h, 14, (1, 1, 0.8, 0.55), (1, 1, 0.8, 0))
    I.chest(c, w / 2, h * 0.62, w * 0.7, open_=True)


LUI = 'Glacey_res/LevelUi/'


def _mini_stars(c, w, h, n):
    spots = [(w * 0.2, h * 0.58, h * 0.34, -14), (w * 0.5, h * 0.45, h * 0.4, 0), (w * 0.8, h * 0.58, h * 0.34, 14)]
    for i, (x, y, r, rot) in enumerate(spots):
        I.star(c, x, y, r, 'gold' if i < n else 'empty', rot=-90 + rot)


for _n in (1, 2, 3):
    picture(LUI + 'star%d.png' % _n, 84, 36)(lambda c, w, h, n=_n: _mini_stars(c, w, h, n))
