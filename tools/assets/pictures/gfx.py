"""Small drawing toolkit over pycairo shared by all picture sources.

Everything is vector drawing plus a pure-python box blur, so the output
depends only on the cairo version and the code (no clocks, no unseeded
randomness).
"""
import math
import os

import cairo

TAU = 2 * math.pi


# ---------------------------------------------------------------- colours

def hexc(s):
    s = s.lstrip('#')
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, t):
    """Darker by t (0..1)."""
    return mix(c, (0, 0, 0), t)


def tint(c, t):
    """Lighter by t (0..1)."""
    return mix(c, (1, 1, 1), t)


def rgba(c, a=1.0):
    return (c[0], c[1], c[2], a)


# --------------------------------------------------------------- surfaces

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def save(surf, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.flush()
    surf.write_to_png(path)


def _box_pass(vals, w, h, r, horizontal):
    out = [0] * (w * h)
    n = 2 * r + 1
    if horizontal:
        for y in range(h):
            row = y * w
            acc = 0
            for k in range(-r, r + 1):
                acc += vals[row + min(max(k, 0), w - 1)]
            for x in range(w):
                out[row + x] = acc // n
                acc += vals[row + min(x + r + 1, w - 1)] - vals[row + max(x - r, 0)]
    else:
        for x in range(w):
            acc = 0
            for k in range(-r, r + 1):
                acc += vals[min(max(k, 0), h - 1) * w + x]
            for y in range(h):
                out[y * w + x] = acc // n
                acc += vals[min(y + r + 1, h - 1) * w + x] - vals[max(y - r, 0) * w + x]
    return out


def blur_alpha(a8, radius):
    """Blurs an A8 surface in place (three box passes ~ gaussian)."""
    if radius < 1:
        return a8
    a8.flush()
    w, h, stride = a8.get_width(), a8.get_height(), a8.get_stride()
    data = a8.get_data()
    vals = [0] * (w * h)
    for y in range(h):
        vals[y * w:(y + 1) * w] = list(data[y * stride:y * stride + w])
    r = max(1, int(round(radius / 1.7)))
    for _ in range(3):
        vals = _box_pass(vals, w, h, r, True)
        vals = _box_pass(vals, w, h, r, False)
    for y in range(h):
        data[y * stride:y * stride + w] = bytes(vals[y * w:(y + 1) * w])
    a8.mark_dirty()
    return a8


def mask_like(ctx):
    """A8 surface the size of ctx's target, with ctx's transform copied."""
    t = ctx.get_target()
    m = cairo.ImageSurface(cairo.FORMAT_A8, t.get_width(), t.get_height())
    mc = cairo.Context(m)
    mc.set_matrix(ctx.get_matrix())
    return m, mc


def device_scale(ctx):
    xx, yx, xy, yy, _, _ = ctx.get_matrix()
    return math.sqrt(abs(xx * yy - xy * yx))


def soft_shadow(ctx, path_fn, dx=0.0, dy=5.0, blur=5.0, alpha=0.45,
                color=(0.02, 0.08, 0.2)):
    """Blurred, offset silhouette of path_fn painted under what follows."""
    m, mc = mask_like(ctx)
    mc.translate(dx, dy)
    path_fn(mc)
    mc.set_source_rgba(0, 0, 0, 1)
    mc.fill()
    blur_alpha(m, blur * device_scale(ctx))
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.mask_surface(m, 0, 0)
    ctx.restore()


def glow(ctx, path_fn, color, blur=6.0, alpha=0.9, stroke=None):
    """Blurred halo of a filled (or stroked, width `stroke`) path."""
    m, mc = mask_like(ctx)
    path_fn(mc)
    mc.set_source_rgba(0, 0, 0, 1)
    if stroke:
        mc.set_line_width(stroke)
        mc.set_line_cap(cairo.LINE_CAP_ROUND)
        mc.set_line_join(cairo.LINE_JOIN_ROUND)
        mc.stroke()
    else:
        mc.fill()
    blur_alpha(m, blur * device_scale(ctx))
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.mask_surface(m, 0, 0)
    ctx.restore()


# ------------------------------------------------------------------ paths

def rounded_polygon(ctx, pts, r):
    """Closed polygon with every corner rounded by radius r."""
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        v1 = (v1[0] / l1, v1[1] / l1)
        v2 = (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, v1[0] * v2[0] + v1[1] * v2[1]))
        ang = math.acos(cosang)
        if ang < 1e-3 or abs(ang - math.pi) < 1e-3:
            ctx.line_to(*p1)
            continue
        d = min(r / math.tan(ang / 2), l1 / 2, l2 / 2)
        rr = d * math.tan(ang / 2)
        a = (p1[0] + v1[0] * d, p1[1] + v1[1] * d)
        b = (p1[0] + v2[0] * d, p1[1] + v2[1] * d)
        bis = (v1[0] + v2[0], v1[1] + v2[1])
        bl = math.hypot(*bis)
        bis = (bis[0] / bl, bis[1] / bl)
        cdist = rr / math.sin(ang / 2)
        c = (p1[0] + bis[0] * cdist, p1[1] + bis[1] * cdist)
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        cross = v1[0] * v2[1] - v1[1] * v2[0]
        ctx.line_to(*a)
        if cross < 0:
            ctx.arc(c[0], c[1], rr, a0, a1)
        else:
            ctx.arc_negative(c[0], c[1], rr, a0, a1)
    ctx.close_path()


def round_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star_points(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rr = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, TAU)


# ---------------------------------------------------------------- shading

def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy,
                             r0, cx, cy, r1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *(col if len(col) == 4 else rgba(col)))
    return g


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *(col if len(col) == 4 else rgba(col)))
    return g


def glossy(ctx, path_fn, col, box, outline_w=5.0, outline=None, shadow=True,
           gloss=1.0, rim=True, highlight=None):
    """The house style: soft drop shadow, dark outline, 3-D body gradient,
    inner rim shading, a glossy top-left highlight and a specular dot.

    box = (cx, cy, r): rough centre and radius of the shape for gradients.
    highlight = optional path function for the gloss patch.
    """
    cx, cy, r = box
    outline = outline or shade(col, 0.62)
    if shadow:
        soft_shadow(ctx, path_fn, 0, r * 0.09, r * 0.08, 0.42)
    # outline (stroked wide, body covers the inner half)
    ctx.save()
    path_fn(ctx)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(outline_w * 2)
    ctx.set_source_rgb(*outline)
    ctx.stroke_preserve()
    ctx.set_source(radial(cx, cy, r * 0.05, r * 1.25,
                          [(0, tint(col, 0.55)), (0.45, col), (1, mix(col, outline, 0.5))],
                          fx=cx - r * 0.35, fy=cy - r * 0.45))
    ctx.fill()
    ctx.restore()
    ctx.save()
    path_fn(ctx)
    ctx.clip()
    if rim:
        # darker lower rim and a light bounce at the very bottom
        ctx.set_source(linear(0, cy - r, 0, cy + r,
                              [(0, rgba(col, 0)), (0.62, rgba(col, 0)),
                               (0.9, rgba(shade(col, 0.35), 0.55)),
                               (1, rgba(tint(col, 0.3), 0.5))]))
        ctx.paint()
        path_fn(ctx)
        ctx.set_line_width(outline_w * 1.6)
        ctx.set_source_rgba(*rgba(shade(col, 0.3), 0.45))
        ctx.stroke()
    # gloss patch
    if gloss > 0:
        if highlight:
            highlight(ctx)
        else:
            ellipse(ctx, cx - r * 0.18, cy - r * 0.46, r * 0.62, r * 0.32, -0.25)
        ctx.set_source(linear(0, cy - r * 0.85, 0, cy - r * 0.1,
                              [(0, (1, 1, 1, 0.85 * gloss)), (1, (1, 1, 1, 0.05 * gloss))]))
        ctx.fill()
        # specular dot
        circle(ctx, cx - r * 0.5, cy - r * 0.42, r * 0.09)
        ctx.set_source_rgba(1, 1, 1, 0.95 * gloss)
        ctx.fill()
    ctx.restore()


def sparkle(ctx, x, y, size, alpha=1.0, color=(1, 1, 1)):
    """Four-pointed twinkle with a soft core."""
    ctx.save()
    ctx.set_source(radial(x, y, 0, size * 0.9,
                          [(0, (color[0], color[1], color[2], 0.8 * alpha)),
                           (1, (color[0], color[1], color[2], 0))]))
    circle(ctx, x, y, size * 0.9)
    ctx.fill()
    ctx.move_to(x, y - size)
    for (px, py) in ((x + size * 0.16, y - size * 0.16), (x + size, y),
                     (x + size * 0.16, y + size * 0.16), (x, y + size),
                     (x - size * 0.16, y + size * 0.16), (x - size, y),
                     (x - size * 0.16, y - size * 0.16)):
        ctx.line_to(px, py)
    ctx.close_path()
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.fill()
    ctx.restore()


def stroke(ctx, col, w, alpha=1.0, cap=cairo.LINE_CAP_ROUND):
    ctx.set_line_width(w)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*rgba(col, alpha))
    ctx.stroke()


def fill(ctx, col, alpha=1.0):
    ctx.set_source_rgba(*rgba(col, alpha))
    ctx.fill()


def render(w, h, draw, scale=1.0):
    """Surface of w x h device pixels with draw(ctx) in unscaled units."""
    s, c = surface(w, h)
    c.scale(scale, scale)
    draw(c)
    return s
