"""Writes the cut-out animation files: a sheet file naming every part picture
with its drawn size, draw order and pivot, and an animation file with one
Frame per part and frame. Keyframes given by the effect are interpolated
linearly, so the effects are described by a handful of poses."""
import os
from xml.sax.saxutils import quoteattr

CHANNELS = ('x', 'y', 'scaleX', 'scaleY', 'alpha', 'rotation')
DEFAULTS = {'scaleX': 1.0, 'scaleY': 1.0, 'alpha': 1.0, 'rotation': 0.0}


class Part:
    """One part picture and its keyed motion.

    keys: [(frame, {channel: value, ...}), ...] sorted by frame; the part is
    shown from the first to the last key frame and hidden outside. A key may
    give "scale" for both scale channels. Coordinates are those of the file:
    x to the right, y downwards (the player shows y as 100 - y)."""

    def __init__(self, name, picture, z, pivot, keys):
        self.name, self.picture, self.z, self.pivot = name, picture, z, pivot
        self.keys = []
        for frame, values in keys:
            values = dict(values)
            if 'scale' in values:
                s = values.pop('scale')
                values.setdefault('scaleX', s)
                values.setdefault('scaleY', s)
            unknown = set(values) - set(CHANNELS)
            if unknown:
                raise ValueError(f'part {name}: unknown channels {sorted(unknown)}')
            self.keys.append((frame, values))
        self.keys.sort(key=lambda k: k[0])

    def frames(self):
        """{frame: {channel: value}} for every frame the part shows."""
        first, last = self.keys[0][0], self.keys[-1][0]
        out = {}
        for f in range(first, last + 1):
            pose = {}
            for ch in CHANNELS:
                pose[ch] = self._channel(ch, f)
            out[f] = pose
        return out

    def _channel(self, ch, f):
        keyed = [(kf, v[ch]) for kf, v in self.keys if ch in v]
        if not keyed:
            if ch in DEFAULTS:
                return DEFAULTS[ch]
            raise ValueError(f'part {self.name}: channel {ch} never keyed')
        if f <= keyed[0][0]:
            return keyed[0][1]
        for (f0, v0), (f1, v1) in zip(keyed, keyed[1:]):
            if f0 <= f <= f1:
                t = (f - f0) / (f1 - f0) if f1 != f0 else 1.0
                return v0 + (v1 - v0) * t
        return keyed[-1][1]


def _num(v):
    text = f'{v:.3f}'.rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def write_sheet(folder, sheet_name, anim_name, animation_name, frame_count, parts):
    """parts: list of Part whose picture is (file name, PIL image size)."""
    os.makedirs(folder, exist_ok=True)
    names = [p.name for p in parts]
    if len(set(names)) != len(names):
        raise ValueError(f'{sheet_name}: duplicate part names')
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<TextureSheet>']
    for p in parts:
        file_name, (w, h) = p.picture
        px, py = p.pivot
        # the first attribute carries the part's name: the reader keys on it
        lines.append(f'  <Texture name={quoteattr(p.name)} path={quoteattr(file_name)} width="{w}" height="{h}" '
                     f'zIndex="{p.z}" registrationPointX="{_num(px)}" registrationPointY="{_num(py)}"/>')
    lines.append('</TextureSheet>')
    _write(os.path.join(folder, sheet_name), lines)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<Animations>',
             f'  <Animation name={quoteattr(animation_name)} frameCount="{frame_count}">']
    for p in parts:
        lines.append(f'    <Part name={quoteattr(p.name)}>')
        for f, pose in sorted(p.frames().items()):
            if not 0 <= f < frame_count:
                raise ValueError(f'{anim_name}: part {p.name} keyed at frame {f} outside 0..{frame_count - 1}')
            attrs = ' '.join(f'{ch}="{_num(pose[ch])}"' for ch in CHANNELS)
            # the frame number must be the last attribute
            lines.append(f'      <Frame {attrs} index="{f}"/>')
        lines.append('    </Part>')
    lines += ['  </Animation>', '</Animations>']
    _write(os.path.join(folder, anim_name), lines)


def _write(path, lines):
    with open(path, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines) + '\n')
