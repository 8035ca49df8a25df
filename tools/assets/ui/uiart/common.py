"""Building blocks every screen shares: panels, insets, round and pill
buttons with their pressed state, badges and ribbons."""
import math

from . import draw as D
from . import palette as P
from . import text as T


def panel(c, w, h, x=0, y=0, r=40, rim=14):
    """The dialog body: frosted white rim, icy gradient inside, snowflake
    watermark and a gloss over the top."""
    D.rrect(c, x, y, w, h, r)
    c.set_source(D.lin(0, y, 0, y + h, [(0, D.rgb('#FFFFFF')), (1, D.rgb('#BFE3FA'))]))
    c.fill()
    D.rrect(c, x + 1.5, y + 1.5, w - 3, h - 3, r - 1)
    c.set_source_rgba(*D.rgb('#5FA8DD'))
    c.set_line_width(3)
    c.stroke()
    ix, iy, iw, ih = x + rim, y + rim, w - 2 * rim, h - 2 * rim
    D.rrect(c, ix, iy, iw, ih, r - rim * 0.6)
    c.set_source(D.lin(0, iy, 0, iy + ih, [(0, D.rgb('#E9F8FF')), (0.5, D.rgb('#CDEEFF')), (1, D.rgb('#A8DCFA'))]))
    c.fill()
    c.save()
    D.rrect(c, ix, iy, iw, ih, r - rim * 0.6)
    c.clip()
    for k in range(int(iw * ih / 9000) + 3):
        # fixed pseudo-random placement: a simple LCG keeps it reproducible
        seed = (k * 1103515245 + 12345) & 0x7fffffff
        fx = (seed % 1000) / 1000
        fy = ((seed // 1000) % 1000) / 1000
        fr = 8 + (seed // 1000000) % 14
        D.snowflake(c, ix + fx * iw, iy + fy * ih, fr, 2, (1, 1, 1, 0.35))
    c.set_source(D.lin(0, iy, 0, iy + ih * 0.3, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
    c.rectangle(ix, iy, iw, ih * 0.3)
    c.fill()
    c.restore()
    D.rrect(c, ix, iy, iw, ih, r - rim * 0.6)
    c.set_source_rgba(*D.rgb('#7CC3EE'))
    c.set_line_width(2.5)
    c.stroke()


def inset(c, x, y, w, h, r, base=None, alpha=1.0):
    """A recessed well inside a panel (goal rows, counters)."""
    base = base or D.rgb('#8CCBF2')
    D.rrect(c, x, y, w, h, r)
    c.set_source(D.lin(0, y, 0, y + h, [(0, D.darken(base, 0.12)[:3] + (alpha,)), (1, D.lighten(base, 0.35)[:3] + (alpha,))]))
    c.fill()
    c.save()
    D.rrect(c, x, y, w, h, r)
    c.clip()
    D.rrect(c, x - 6, y + 3, w + 12, h + 20, r)
    c.set_source_rgba(0.05, 0.2, 0.45, 0.28 * alpha)
    c.set_line_width(6)
    c.stroke()
    c.restore()
    D.rrect(c, x + 0.5, y + 0.5, w - 1, h - 1, r)
    c.set_source_rgba(1, 1, 1, 0.7 * alpha)
    c.set_line_width(1.5)
    c.stroke()


def pill_button(c, W, H, base, pressed=False, shadow=True, margin=6):
    """Glossy rounded button filling a W × H picture. The pressed state is
    darker and sits lower, without its drop shadow."""
    x, y, w, h = margin, margin * 0.6, W - 2 * margin, H - 2 * margin
    if pressed:
        y += margin * 0.5
        base = D.darken(base, 0.15)
    r = h * 0.42
    if shadow and not pressed:
        D.shadow(c, W, H, lambda t: D.rrect(t, x, y, w, h, r), blur=margin * 0.6, dy=margin * 0.45,
                 color=(0.05, 0.1, 0.3, 0.4))
    # darker base gives the button thickness
    D.rrect(c, x, y + h * 0.06, w, h * 0.94, r)
    c.set_source_rgba(*D.darken(base, 0.45))
    c.fill()
    D.glossy_box(c, x, y, w, h * 0.94, r, base, rim=D.darken(base, 0.32), rim_w=max(2, h * 0.05))


def round_button(c, S, base, pressed=False, margin=5):
    """A round glossy button filling an S × S picture; returns centre and
    radius of its face for the symbol drawn on it."""
    cx, cy, r = S / 2, S / 2 - margin * 0.3, S / 2 - margin
    if pressed:
        cy += margin * 0.4
        base = D.darken(base, 0.15)
    else:
        D.shadow(c, S, S, lambda t: D.ellipse(t, cx, cy, r, r), blur=margin * 0.6, dy=margin * 0.5,
                 color=(0.05, 0.1, 0.3, 0.4))
    D.ellipse(c, cx, cy + r * 0.05, r, r * 0.97)
    c.set_source_rgba(*D.darken(base, 0.45))
    c.fill()
    D.ellipse(c, cx, cy, r, r * 0.97)
    c.set_source_rgba(*D.darken(base, 0.3))
    c.fill()
    ri = r * 0.9
    D.ellipse(c, cx, cy, ri, ri * 0.97)
    c.set_source(D.rad(cx, cy - ri * 0.4, ri * 0.1, ri * 1.3,
                       [(0, D.lighten(base, 0.4)), (0.6, base), (1, D.darken(base, 0.2))]))
    c.fill()
    c.save()
    D.ellipse(c, cx, cy, ri, ri * 0.97)
    c.clip()
    D.ellipse(c, cx, cy - ri * 0.5, ri * 0.78, ri * 0.45)
    c.set_source(D.lin(0, cy - ri, 0, cy - ri * 0.05, [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0.05))]))
    c.fill()
    c.restore()
    return cx, cy, ri


def symbol_shadowed(c, draw_fn, W, H, dy=2):
    """Draws a white symbol with a soft dark under-shadow (on buttons)."""
    D.shadow(c, W, H, draw_fn, blur=2, dy=dy, color=(0.1, 0.1, 0.3, 0.45))
    c.set_source_rgba(1, 1, 1, 1)
    draw_fn(c)


def ribbon(c, W, H, base=None, tail=True):
    """A candy ribbon banner with folded tails, filling W × H."""
    base = base or P.PINK
    dark = D.darken(base, 0.4)
    bx, bw = W * 0.1, W * 0.8
    by, bh = H * 0.12, H * 0.62
    if tail:
        for s in (-1, 1):
            x0 = W / 2 + s * (bw / 2 - W * 0.02)
            x1 = W / 2 + s * (W / 2 - 2)
            c.move_to(x0, by + bh * 0.3)
            c.line_to(x1, by + bh * 0.3)
            c.line_to(x1 - s * W * 0.05, by + bh * 0.3 + (H * 0.9 - by - bh * 0.3) / 2)
            c.line_to(x1, H * 0.92)
            c.line_to(x0, H * 0.92)
            c.close_path()
            c.set_source_rgba(*D.darken(base, 0.2))
            c.fill()
            c.move_to(x0, H * 0.92)
            c.line_to(x0 - s * W * 0.06, by + bh)
            c.line_to(x0, by + bh)
            c.close_path()
            c.set_source_rgba(*dark)
            c.fill()
    D.shadow(c, W, H, lambda t: D.rrect(t, bx, by, bw, bh, bh * 0.25), blur=5, dy=4, color=(0.2, 0, 0.2, 0.35))
    D.glossy_box(c, bx, by, bw, bh, bh * 0.25, base, rim=dark, rim_w=max(3, H * 0.03))
    # stitched line
    c.save()
    c.set_dash([8, 6])
    D.rrect(c, bx + bh * 0.12, by + bh * 0.12, bw - bh * 0.24, bh * 0.76, bh * 0.18)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.set_line_width(2)
    c.stroke()
    c.restore()
    return bx, by, bw, bh


def title_text(c, text, size, cx, cy, canvas, max_w=None, outline=None, top=None, bottom=None, xscale=1.0):
    size = T.fit_size(text, size, max_w, xscale) if max_w else size
    T.candy(c, text, size, cx, cy, top or (1, 1, 1, 1), bottom or P.PINK_LIGHT, outline or P.TITLE_OUTLINE,
            canvas=canvas, xscale=xscale)


def sparkle(c, cx, cy, r, color=(1, 1, 1, 1)):
    """Four-point twinkle."""
    c.move_to(cx, cy - r)
    for k in range(4):
        a0 = math.radians(-90 + k * 90)
        a1 = math.radians(-90 + (k + 1) * 90)
        c.curve_to(cx + r * 0.12 * math.cos(a0 + 0.8), cy + r * 0.12 * math.sin(a0 + 0.8),
                   cx + r * 0.12 * math.cos(a1 - 0.8), cy + r * 0.12 * math.sin(a1 - 0.8),
                   cx + r * math.cos(a1), cy + r * math.sin(a1))
    c.close_path()
    c.set_source(D.rad(cx, cy, 0, r, [(0, color), (1, color[:3] + (color[3] * 0.6,))]))
    c.fill()


def rays(c, W, H, n, color_in, color_out, twist=0.0, width=0.5):
    """Sun rays from the centre, for glows behind rewards."""
    cx, cy, R = W / 2, H / 2, min(W, H) / 2
    for i in range(n):
        a = 2 * math.pi * i / n + twist
        da = math.pi / n * width
        c.move_to(cx, cy)
        c.arc(cx, cy, R, a - da, a + da)
        c.close_path()
    c.set_source(D.rad(cx, cy, 0, R, [(0, color_in), (0.7, color_in[:3] + (color_in[3] * 0.5,)), (1, color_out)]))
    c.fill()
