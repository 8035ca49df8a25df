"""Builds every data file of tools/assets/data: effect sheets, particle
definitions, the mascot skeleton and armatures, and the layouts.
Usage: build.py RES_DIR [PART...]   (parts: effects particles mascot layouts)"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folders free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, 'assets-src', 'data'))


def main(argv):
    res = argv[1] if len(argv) > 1 else os.path.join(ROOT, 'res')
    wanted = argv[2:] or ['effects', 'particles', 'mascot', 'layouts']
    for name in wanted:
        module = __import__(name)
        module.build(res)
        print(f'data   {name}')


if __name__ == '__main__':
    main(sys.argv)
