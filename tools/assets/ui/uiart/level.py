"""Pictures of the booster bar and the praise messages."""
from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from . import text as T
from .registry import picture

LVL = 'Glacey_res/pic/ui/level/'


def _tool(fn):
    def paint(c, w, h):
        D.shadow(c, w, h, lambda t: _silhouette(t, fn, w, h), blur=4, dy=4, color=(0.02, 0.1, 0.3, 0.45))
        fn(c, w / 2, h / 2, w * 0.92)
    return paint


def _silhouette(t, fn, w, h):
    # draw the tool itself as the shape of its shadow
    t.push_group()
    fn(t, w / 2, h / 2, w * 0.92)
    t.pop_group_to_source()
    t.paint()
    t.rectangle(0, 0, 0, 0)


def _plus5(c, w, h):
    T.candy(c, '+5', 44, w * 0.72, h * 0.78, (1, 1, 1, 1), P.GOLD_LIGHT, P.TITLE_OUTLINE, canvas=(w, h))


for _name, _fn in (('booster_hammer', I.hammer), ('booster_bomb', I.bomb), ('booster_clear_row', I.shovel),
                   ('booster_rainbow', I.rainbow), ('booster_cream', I.sundae)):
    picture(LVL + _name + '.png', 120, 120)(_tool(_fn) if _name != 'booster_cream' else
                                            (lambda c, w, h: (_tool(I.sundae)(c, w, h), _plus5(c, w, h))))


def _slot(c, w, h, base, rim, glow=False):
    m = 5
    r = 24
    if glow:
        D.glow(c, w, h, lambda t: D.rrect(t, m, m, w - 2 * m, h - 2 * m, r), 5, (1, 0.9, 0.3, 1))
    else:
        D.shadow(c, w, h, lambda t: D.rrect(t, m, m, w - 2 * m, h - 2 * m, r), blur=3, dy=3, color=(0.02, 0.1, 0.3, 0.4))
    D.rrect(c, m, m, w - 2 * m, h - 2 * m, r)
    c.set_source_rgba(*rim)
    c.fill()
    D.rrect(c, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, r - 4)
    c.set_source(D.rad(w / 2, h * 0.4, 4, w * 0.6, [(0, D.lighten(base, 0.55)), (1, base)]))
    c.fill()
    D.gloss(c, m + 8, m + 6, w - 2 * m - 16, h - 2 * m, r * 0.7, 0.55, 0.4)


@picture(LVL + 'booster_disable.png', 92, 92)
def booster_disable(c, w, h):
    _slot(c, w, h, D.rgb('#8FD0FA'), D.rgb('#2E6FB3'))


@picture(LVL + 'booster_enable.png', 92, 92)
def booster_enable(c, w, h):
    _slot(c, w, h, D.rgb('#FFE27A'), D.rgb('#D9780B'), glow=True)


@picture(LVL + 'booster_gray.png', 92, 92)
def booster_gray(c, w, h):
    _slot(c, w, h, D.rgb('#AEB8C3'), D.rgb('#5D6A78'))


@picture(LVL + 'booster_count_bg.png', 40, 40)
def booster_count_bg(c, w, h):
    D.ellipse(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    D.ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#FF7A9A')), (1, D.rgb('#E0204E'))]))
    c.fill()
    D.ellipse(c, w / 2, h * 0.32, w * 0.28, h * 0.14)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.fill()


PRAISE = [('Good!', (1, 1, 1, 1), D.rgb('#BFF3A8'), D.rgb('#2F8A1C')),
          ('Great!', (1, 1, 1, 1), D.rgb('#A9E4FF'), D.rgb('#1E5FB0')),
          ('Excellent!', (1, 1, 1, 1), P.PINK_LIGHT, P.TITLE_OUTLINE),
          ('Amazing!', P.GOLD_LIGHT, P.ORANGE, D.rgb('#7A2FB8'))]
for _i, (_t, _a, _b, _o) in enumerate(PRAISE):
    def _praise(c, w, h, t=_t, a=_a, b=_b, o=_o):
        size = T.fit_size(t, 96, w - 60)
        T.candy(c, t, size, w / 2, h / 2, a, b, o, canvas=(w, h))
        for (x, y, r) in ((0.06, 0.25, 14), (0.95, 0.3, 11), (0.9, 0.85, 8)):
            C.sparkle(c, w * x, h * y, r, (1, 1, 0.85, 1))
    picture(LVL + 'score_text_%d.png' % _i, 480, 140)(_praise)
