"""Colours and shapes shared by every board picture.

Colour index 0..5 is red, yellow, blue, orange, green, purple (catalogue
colours 1..6). Each colour also owns a shape so the board reads without
colour vision: heart, star, drop, circle, square, gem.
"""
from gfx import hexc

CANDY = [
    hexc('#ee2a1b'),  # red
    hexc('#ffc915'),  # yellow
    hexc('#1fa4f4'),  # blue
    hexc('#ff7b12'),  # orange
    hexc('#3ec41f'),  # green
    hexc('#a733f2'),  # purple
]
OUTLINE = [
    hexc('#7a0a06'),
    hexc('#8a5200'),
    hexc('#06407e'),
    hexc('#8a3300'),
    hexc('#145c08'),
    hexc('#4a0a78'),
]
SHAPES = ['heart', 'star', 'drop', 'circle', 'square', 'gem']

ICE = hexc('#bfeaff')
ICE_DEEP = hexc('#4fb6ec')
ICE_LINE = hexc('#2a78b8')
SNOW = hexc('#f6fbff')
NAVY = hexc('#12305a')
GOLD = hexc('#ffc43a')
CHOCO = hexc('#6b3a1e')
