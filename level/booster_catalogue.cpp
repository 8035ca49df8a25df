// The booster table; counts start at 0 until the stored settings are read.
#include "level/booster_catalogue.hpp"

BoosterInfo g_BoosterInfos[BOOSTER_COUNT] = {
    {BOOSTER_HAMMER, "Hammer", "Glacey_res/pic/ui/level/booster_hammer.png", 9, 0},
    {BOOSTER_BOMB, "Bomb", "Glacey_res/pic/ui/level/booster_bomb.png", 12, 0},
    {BOOSTER_SHOVEL, "Shovel", "Glacey_res/pic/ui/level/booster_clear_row.png", 12, 0},
    {BOOSTER_RAINBOW, "Rainbow", "Glacey_res/pic/ui/level/booster_rainbow.png", 15, 0},
    {BOOSTER_MOVES, "Moves +5 ", "Glacey_res/pic/ui/level/booster_cream.png", 7, 0},
};
