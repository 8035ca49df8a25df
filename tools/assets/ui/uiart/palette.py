"""The one colour set of the interface: icy blues, candy pinks and purples,
gold for rewards."""
from .draw import rgb

WHITE = (1, 1, 1, 1)
TITLE_OUTLINE = rgb('#C52F74')      # dialog titles, (197, 47, 116)
PANEL_OUTLINE = rgb('#B7327A')      # game panel texts, (183, 50, 122)
PINK = rgb('#FF5FA8')
PINK_LIGHT = rgb('#FFA9D3')
PINK_DARK = rgb('#B51F68')
PURPLE = rgb('#9D5BFF')
PURPLE_DARK = rgb('#5B27A8')
ICE = rgb('#7FD0FF')
ICE_LIGHT = rgb('#DDF4FF')
ICE_PALE = rgb('#F2FBFF')
ICE_DEEP = rgb('#2E8FE0')
NAVY = rgb('#17467E')
GOLD = rgb('#FFC928')
GOLD_LIGHT = rgb('#FFF1A0')
GOLD_DARK = rgb('#D9780B')
GREEN = rgb('#6CD63A')
GREEN_DARK = rgb('#2F8A1C')
ORANGE = rgb('#FF9A1F')
RED = rgb('#FF4A5E')
GREY = rgb('#9AA7B5')
GREY_DARK = rgb('#5D6A78')
TEXT_BLUE = rgb('#0293C8')          # (2, 147, 200), the loading labels
