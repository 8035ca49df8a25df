"""Draws a layout file roughly as the game would (pictures, panels, texts;
no rotation) into a PNG, for checking placements by eye.
Usage: preview_layout.py RES_DIR LAYOUT OUT.png [HIDE_NAME...]"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

DEFAULT_ANCHOR = {'Node': (0, 0), 'Panel': (0, 0), 'Layout': (0, 0), 'ScrollView': (0, 0)}


def main(res, layout, out, hidden=()):
    with open(os.path.join(res, layout), encoding='utf-8') as fh:
        doc = json.load(fh)
    canvas = Image.new('RGBA', (648, 1151), (90, 120, 160, 255))
    cache = {}

    def picture(path):
        if path not in cache:
            p = os.path.join(res, path)
            cache[path] = Image.open(p).convert('RGBA') if os.path.exists(p) else None
        return cache[path]

    def font(path, size):
        try:
            return ImageFont.truetype(os.path.join(res, path), int(size))
        except OSError:
            return ImageFont.load_default()

    def draw(w, ox, oy, psx, psy):
        if not w.get('visible', True) or w.get('name') in hidden:
            return
        t = w['type']
        img = None
        if t in ('ImageView', 'Sprite') and w.get('image'):
            img = picture(w['image'])
        elif t == 'Button':
            img = picture(w['normal'])
        elif t == 'CheckBox':
            img = picture(w['backgroundSelected'] if w.get('selected') else w['background'])
        size = w.get('size') or (img.size if img else (0, 0))
        txt = None
        if t in ('Text', 'TextBMFont', 'TextAtlas'):
            f = font(w.get('font') or 'Glacey_res/fonts/Cooper Black.ttf', w.get('fontSize', 20) if t == 'Text' else 40)
            txt = (w.get('text', ''), f)
            bbox = ImageDraw.Draw(canvas).multiline_textbbox((0, 0), txt[0], font=f, align='center')
            size = w.get('areaSize') or (bbox[2], bbox[3])
        sc = w.get('scale', 1)
        sx, sy = (sc, sc) if isinstance(sc, (int, float)) else sc
        ax, ay = w.get('anchor') or DEFAULT_ANCHOR.get(t, (0.5, 0.5))
        px, py = w.get('position', (0, 0))
        # lower-left corner of this widget in canvas units (y up)
        wsx, wsy = psx * sx, psy * sy
        llx = ox + px * psx - ax * size[0] * wsx
        lly = oy + py * psy - ay * size[1] * wsy
        if t in ('Panel', 'Layout') and w.get('backgroundColor'):
            c = tuple(w['backgroundColor'])
            layer = Image.new('RGBA', canvas.size, (0, 0, 0, 0))
            ImageDraw.Draw(layer).rectangle([llx, 1151 - lly - size[1] * wsy, llx + size[0] * wsx, 1151 - lly], fill=c)
            canvas.alpha_composite(layer)
        if t in ('Panel', 'Layout') and w.get('backgroundImage'):
            img = picture(w['backgroundImage'])
        if img is not None and size[0] and size[1]:
            im = img.resize((max(1, int(size[0] * wsx)), max(1, int(size[1] * wsy))))
            if w.get('opacity', 255) != 255:
                im.putalpha(im.split()[3].point(lambda v: v * w['opacity'] // 255))
            layer = Image.new('RGBA', canvas.size, (0, 0, 0, 0))
            layer.paste(im, (int(llx), int(1151 - lly - im.height)), im)
            canvas.alpha_composite(layer)
        if txt:
            d = ImageDraw.Draw(canvas)
            cx, cy = llx + size[0] * wsx / 2, 1151 - lly - size[1] * wsy / 2
            col = tuple(w.get('color', (255, 255, 255)))
            d.multiline_text((cx, cy), txt[0], font=txt[1], fill=col, anchor='mm', align='center',
                             stroke_width=2, stroke_fill=(120, 40, 90))
        if t == 'Button' and w.get('title'):
            d = ImageDraw.Draw(canvas)
            f = font(w.get('titleFont', ''), w.get('titleFontSize', 20) * wsx)
            d.text((llx + size[0] * wsx / 2, 1151 - lly - size[1] * wsy / 2), w['title'], font=f, anchor='mm',
                   fill=(255, 255, 255))
        if w.get('name'):
            ImageDraw.Draw(canvas).text((llx + 2, 1151 - lly - 10), w['name'], fill=(255, 255, 0))
        for c in w.get('children', []):
            draw(c, llx, lly, wsx, wsy)

    draw(doc['root'], 0, 0, 1, 1)
    canvas.save(out)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
