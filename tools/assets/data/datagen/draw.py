"""Small anti-aliased drawing kit over PIL: pictures are drawn at four times
their size and reduced, which smooths every edge without a vector library."""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

SS = 4  # supersampling factor


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new('RGBA', (w * SS, h * SS), (0, 0, 0, 0))

    # Every shape is drawn on its own layer and composited, so translucent
    # fills blend over what is below instead of replacing it.
    def _layer(self):
        layer = Image.new('RGBA', self.img.size, (0, 0, 0, 0))
        return layer, ImageDraw.Draw(layer)

    def _put(self, layer, blur=0):
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur * SS))
        self.img = Image.alpha_composite(self.img, layer)

    @staticmethod
    def _s(v):
        return v * SS

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0, blur=0):
        layer, d = self._layer()
        box = [self._s(cx - rx), self._s(cy - ry), self._s(cx + rx), self._s(cy + ry)]
        d.ellipse(box, fill=fill, outline=outline, width=int(width * SS))
        self._put(layer, blur)

    def circle(self, cx, cy, r, fill, **kw):
        self.ellipse(cx, cy, r, r, fill, **kw)

    def polygon(self, pts, fill, outline=None, width=0, blur=0):
        layer, d = self._layer()
        d.polygon([(self._s(x), self._s(y)) for x, y in pts], fill=fill)
        if outline and width:
            p = [(self._s(x), self._s(y)) for x, y in pts]
            d.line(p + [p[0]], fill=outline, width=int(width * SS), joint='curve')
        self._put(layer, blur)

    def rrect(self, x, y, w, h, r, fill, outline=None, width=0, blur=0):
        layer, d = self._layer()
        d.rounded_rectangle([self._s(x), self._s(y), self._s(x + w), self._s(y + h)], radius=self._s(r),
                            fill=fill, outline=outline, width=int(width * SS))
        self._put(layer, blur)

    def line(self, pts, fill, width, blur=0):
        layer, d = self._layer()
        d.line([(self._s(x), self._s(y)) for x, y in pts], fill=fill, width=int(width * SS), joint='curve')
        for x, y in (pts[0], pts[-1]):  # round caps
            r = width / 2
            d.ellipse([self._s(x - r), self._s(y - r), self._s(x + r), self._s(y + r)], fill=fill)
        self._put(layer, blur)

    def radial(self, cx, cy, r, inner, outer, steps=48):
        """A soft radial glow from colour inner at the centre to outer at r."""
        layer, d = self._layer()
        for i in range(steps, 0, -1):
            t = i / steps
            col = tuple(int(outer[k] + (inner[k] - outer[k]) * (1 - t)) for k in range(4))
            rr = r * t
            d.ellipse([self._s(cx - rr), self._s(cy - rr), self._s(cx + rr), self._s(cy + rr)], fill=col)
        self._put(layer, 0)

    def star(self, cx, cy, r_out, r_in, points, fill, rot=-90, **kw):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rot + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, fill, **kw)

    def image(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.image().save(path, 'PNG', optimize=True)
        return path


def save_image(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, 'PNG', optimize=True)
    return path
