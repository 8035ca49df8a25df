// The per-type table of effects: sheet files for the three cut-out
// animations, pool sizes for all.
#include "effects/animation_types.hpp"

// Tells the manager how to build each effect type and how many copies to keep.
// AnimationManager::init() picks rows by type number, so their order must follow the
// ANIMATION_TYPE values. Rows marked true load the named folder, sheet and animation file; the
// others leave those empty and are built by initAnimationByCode(). The last number limits overlap:
// a 21st ANIM_CANDLE takes back the oldest instance, and a second ANIM_BOMB already reuses the
// only one.
const std::array<AnimInfo, ANIMATION_TYPE_COUNT> m_animInfos = {{
    {ANIM_BOMB, "Glacey_res/pic/effect/bomb", "sheets6.xml", "animations6.xml", true, 1},
    {ANIM_HAMMER, "Glacey_res/pic/effect/hammer", "sheets11.xml", "animations11.xml", true, 1},
    {ANIM_WEAPON_ON_MONSTER, "Glacey_res/pic/effect/weapon_on_monster", "sheets17.xml", "animations17.xml", true, 3},
    {ANIM_BURST_RED, "", "", "", false, 10},
    {ANIM_BURST_YELLOW, "", "", "", false, 10},
    {ANIM_BURST_BLUE, "", "", "", false, 10},
    {ANIM_BURST_ORANGE, "", "", "", false, 10},
    {ANIM_BURST_GREEN, "", "", "", false, 10},
    {ANIM_BURST_PURPLE, "", "", "", false, 10},
    {ANIM_JEWEL_RED, "", "", "", false, 10},
    {ANIM_JEWEL_YELLOW, "", "", "", false, 10},
    {ANIM_JEWEL_BLUE, "", "", "", false, 10},
    {ANIM_JEWEL_ORANGE, "", "", "", false, 10},
    {ANIM_JEWEL_GREEN, "", "", "", false, 10},
    {ANIM_JEWEL_PURPLE, "", "", "", false, 10},
    {ANIM_SANDWICH, "", "", "", false, 10},
    {ANIM_MASK, "", "", "", false, 10},
    {ANIM_CHOCOLATE, "", "", "", false, 10},
    {ANIM_EMPTY, "", "", "", false, 5},
    {ANIM_WALL, "", "", "", false, 5},
    {ANIM_CANDLE, "", "", "", false, 20},
    {ANIM_LOCK, "", "", "", false, 5},
    {ANIM_DEAD_WEIGHT, "", "", "", false, 5},
    {ANIM_ICE, "", "", "", false, 5},
    {ANIM_SPLITTER, "", "", "", false, 5},
    {ANIM_ROW_COL, "", "", "", false, 10},
}};
