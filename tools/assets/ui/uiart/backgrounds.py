"""Full-screen pictures: title screen, game background, map segments."""
import numpy as np
from PIL import Image


def save_jpeg(surface, path):
    import os
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    w, h, st = surface.get_width(), surface.get_height(), surface.get_stride()
    a = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, st)[:, : w * 4].reshape(h, w, 4)
    rgb = a[:, :, [2, 1, 0]].copy()
    Image.fromarray(rgb, 'RGB').save(path, 'JPEG', quality=88, optimize=False, progressive=False)
