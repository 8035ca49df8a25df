"""Renders frames of a cut-out animation into one contact picture, reading
the sheet and animation files the way the game's player does (y shown as
100 - y, pivot from the top-left, rotation clockwise). For checking by eye.
Usage: preview_sheet.py FOLDER SHEET ANIM OUT.png [SCALE]"""
import math
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw


def main(folder, sheet, anim, out, scale=1.0):
    tex = {}
    for t in ET.parse(f'{folder}/{sheet}').iter('Texture'):
        a = t.attrib
        name = next(iter(a.values()))
        tex[name] = a
    animation = next(ET.parse(f'{folder}/{anim}').iter('Animation'))
    count = int(animation.get('frameCount'))
    cell = 420
    cols = 8
    rows = (count + cols - 1) // cols
    sheet_img = Image.new('RGBA', (cols * cell, rows * cell), (60, 70, 90, 255))
    state = {}
    for f in range(count):
        frame_img = Image.new('RGBA', (cell, cell), (60, 70, 90, 255))
        d = ImageDraw.Draw(frame_img)
        ox, oy = cell / 2 - 50 * scale, cell / 2 + 50 * scale  # node origin: file (0, 100) ... centre region
        d.text((4, 4), str(f), fill=(255, 255, 255, 255))
        d.line([(ox - 6, oy), (ox + 6, oy)], fill=(255, 0, 0, 255))
        d.line([(ox, oy - 6), (ox, oy + 6)], fill=(255, 0, 0, 255))
        drawn = []
        for part in animation.iter('Part'):
            name = part.get('name')
            fr = {fe.attrib[list(fe.attrib)[-1]]: fe.attrib for fe in part.iter('Frame')}.get(str(f))
            if fr is None or name not in tex:
                continue
            st = state.setdefault(name, {'x': 0, 'y': 0, 'alpha': 255, 'rotation': 0})
            if fr.get('x'):
                st['x'] = float(fr['x'])
            if fr.get('y'):
                st['y'] = 100 - float(fr['y'])
            if fr.get('alpha'):
                st['alpha'] = int(float(fr['alpha']) * 255) & 255
            if fr.get('rotation'):
                st['rotation'] = float(fr['rotation'])
            t = tex[name]
            img = Image.open(f'{folder}/{t["path"]}').convert('RGBA')
            bsx, bsy = float(t['width']) / img.width, float(t['height']) / img.height
            sx = float(fr['scaleX']) * bsx if fr.get('scaleX') else bsx
            sy = float(fr['scaleY']) * bsy if fr.get('scaleY') else bsy
            drawn.append((int(t['zIndex']), name, img, sx, sy, dict(st), float(t['registrationPointX']), float(t['registrationPointY'])))
        for z, name, img, sx, sy, st, rx, ry in sorted(drawn, key=lambda e: e[0]):
            w, h = max(1, int(img.width * sx * scale)), max(1, int(img.height * sy * scale))
            im = img.resize((w, h))
            a = im.split()[3].point(lambda v: v * st['alpha'] // 255)
            im.putalpha(a)
            # pivot in the scaled image, then rotate about it (PIL rotates counter-clockwise)
            px, py = rx * sx * scale, ry * sy * scale
            big = Image.new('RGBA', (w * 3 + 2, h * 3 + 2), (0, 0, 0, 0))
            cxp, cyp = big.width / 2, big.height / 2
            big.paste(im, (int(cxp - px), int(cyp - py)), im)
            big = big.rotate(-st['rotation'], center=(cxp, cyp), resample=Image.BICUBIC)
            sxp, syp = ox + st['x'] * scale, oy - st['y'] * scale
            frame_img.alpha_composite(big, (int(sxp - cxp), int(syp - cyp))) if 0 <= int(sxp - cxp) and 0 <= int(syp - cyp) else _paste(frame_img, big, sxp - cxp, syp - cyp)
        sheet_img.paste(frame_img, ((f % cols) * cell, (f // cols) * cell))
    sheet_img.save(out)


def _paste(dst, src, x, y):
    layer = Image.new('RGBA', dst.size, (0, 0, 0, 0))
    layer.paste(src, (int(x), int(y)), src)
    dst.alpha_composite(layer)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5]) if len(sys.argv) > 5 else 1.0)
