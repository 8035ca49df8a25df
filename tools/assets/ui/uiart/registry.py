"""Every generated picture registers here with its path under res/ and its
size in pixels; the generator and the contact sheet walk this table."""
PICTURES = {}


def picture(path, w, h, sheet=True):
    def deco(fn):
        PICTURES[path] = (int(w), int(h), fn, sheet)
        return fn
    return deco
