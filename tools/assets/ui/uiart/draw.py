"""Cairo drawing helpers shared by every interface picture: surfaces,
gradients, soft shadows and the glossy look of panels and buttons."""
import math
import cairo
import numpy as np


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def lighten(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def new(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def lin(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def rad(cx, cy, r0, r1, stops, cx1=None, cy1=None):
    g = cairo.RadialGradient(cx, cy, r0, cx if cx1 is None else cx1, cy if cy1 is None else cy1, r1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def star_path(c, cx, cy, ro, ri, n=5, rot=-90, round_=0.0):
    """Star outline; round_ > 0 rounds the tips with short curves."""
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_ <= 0:
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.close_path()
        return
    m = len(pts)
    def lerp(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    first = lerp(pts[0], pts[1], round_)
    c.move_to(*first)
    for i in range(1, m + 1):
        p = pts[i % m]
        prev = pts[i - 1]
        nxt = pts[(i + 1) % m]
        a = lerp(p, prev, round_)
        b = lerp(p, nxt, round_)
        c.line_to(*a)
        c.curve_to(p[0], p[1], p[0], p[1], *b)
    c.close_path()


def heart_path(c, cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    c.move_to(cx, cy + s * 0.95)
    c.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.05, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3)
    c.curve_to(cx - s * 0.96, cy - s * 0.85, cx - s * 0.25, cy - s * 1.02, cx, cy - s * 0.52)
    c.curve_to(cx + s * 0.25, cy - s * 1.02, cx + s * 0.96, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3)
    c.curve_to(cx + s * 1.05, cy + s * 0.2, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95)
    c.close_path()


def _box_blur(a, r, axis):
    if r < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    p = np.pad(a, pad, mode='constant')
    cs = np.cumsum(p, axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(cs, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(cs, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def blur_alpha(alpha, radius):
    """Approximate gaussian blur: three box passes per axis."""
    a = alpha.astype(np.float64)
    r = max(1, int(round(radius / 1.7)))
    for _ in range(3):
        a = _box_blur(a, r, 0)
        a = _box_blur(a, r, 1)
    return a


def surface_alpha(s):
    s.flush()
    w, h, st = s.get_width(), s.get_height(), s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, st)[:, : w * 4].reshape(h, w, 4)
    return buf[:, :, 3].astype(np.float64) / 255.0


def alpha_to_surface(a, color):
    h, w = a.shape
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    st = out.get_stride()
    arr = np.zeros((h, st), dtype=np.uint8)
    px = arr[:, : w * 4].reshape(h, w, 4)
    al = np.clip(a * color[3], 0, 1)
    # ARGB32 is premultiplied, little-endian BGRA in memory.
    px[:, :, 0] = np.round(al * color[2] * 255).astype(np.uint8)
    px[:, :, 1] = np.round(al * color[1] * 255).astype(np.uint8)
    px[:, :, 2] = np.round(al * color[0] * 255).astype(np.uint8)
    px[:, :, 3] = np.round(al * 255).astype(np.uint8)
    out.get_data()[:] = arr.tobytes()
    out.mark_dirty()
    return out


def shadow(c, w, h, shape_fn, blur=6, dx=0, dy=4, color=(0, 0, 0, 0.35), spread=0):
    """Paints a blurred, offset silhouette of shape_fn (which fills on the
    context it is given) under whatever is drawn next on c."""
    s, t = new(w, h)
    t.translate(dx, dy)
    t.set_source_rgba(1, 1, 1, 1)
    shape_fn(t)
    if spread:
        t.set_line_width(spread * 2)
        t.stroke_preserve()
    t.fill()
    a = blur_alpha(surface_alpha(s), blur) if blur > 0 else surface_alpha(s)
    c.save()
    c.identity_matrix()
    c.set_source_surface(alpha_to_surface(a, color), 0, 0)
    c.paint()
    c.restore()


def glow(c, w, h, shape_fn, blur, color):
    shadow(c, w, h, shape_fn, blur=blur, dx=0, dy=0, color=color)


def gloss(c, x, y, w, h, r, alpha=0.55, frac=0.48):
    """White top highlight inside a rounded box."""
    c.save()
    rrect(c, x, y, w, h * frac, r)
    c.clip()
    c.set_source(lin(0, y, 0, y + h * frac, [(0, (1, 1, 1, alpha)), (1, (1, 1, 1, 0.05))]))
    rrect(c, x, y, w, h * frac * 1.6, r)
    c.fill()
    c.restore()


def glossy_box(c, x, y, w, h, r, base, rim=None, rim_w=4, gloss_a=0.5, inner=True):
    """Rounded candy box: dark rim, vertical gradient body, top gloss."""
    rim = rim or darken(base, 0.35)
    rrect(c, x, y, w, h, r)
    c.set_source_rgba(*rim)
    c.fill()
    ix, iy, iw, ih, ir = x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(1, r - rim_w)
    rrect(c, ix, iy, iw, ih, ir)
    c.set_source(lin(0, iy, 0, iy + ih, [(0, lighten(base, 0.35)), (0.55, base), (1, darken(base, 0.18))]))
    c.fill()
    if inner:
        rrect(c, ix + 1, iy + 1, iw - 2, ih - 2, ir)
        c.set_source_rgba(1, 1, 1, 0.35)
        c.set_line_width(2)
        c.stroke()
    gloss(c, ix + iw * 0.06, iy + ih * 0.05, iw * 0.88, ih, ir * 0.8, gloss_a)


def save(s, path):
    import os
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.write_to_png(path)


def snowflake(c, cx, cy, r, width, color):
    c.save()
    c.set_source_rgba(*color)
    c.set_line_width(width)
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        c.move_to(cx, cy)
        c.line_to(ex, ey)
        for f in (0.55,):
            bx, by = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for s_ in (-1, 1):
                b = a + s_ * math.radians(40)
                c.move_to(bx, by)
                c.line_to(bx + r * 0.32 * math.cos(b), by + r * 0.32 * math.sin(b))
    c.stroke()
    c.restore()
