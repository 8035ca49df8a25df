#pragma once
// Effect types played by the animation manager, and the per-type table that
// says where a sheet animation's files live and how many instances to pool.

#include <array>

enum ANIMATION_TYPE {
    ANIM_BOMB = 0,
    ANIM_HAMMER = 1,
    ANIM_WEAPON_ON_MONSTER = 2,
    ANIM_BURST_RED = 3,
    ANIM_BURST_YELLOW = 4,
    ANIM_BURST_BLUE = 5,
    ANIM_BURST_ORANGE = 6,
    ANIM_BURST_GREEN = 7,
    ANIM_BURST_PURPLE = 8,
    ANIM_JEWEL_RED = 9,
    ANIM_JEWEL_YELLOW = 10,
    ANIM_JEWEL_BLUE = 11,
    ANIM_JEWEL_ORANGE = 12,
    ANIM_JEWEL_GREEN = 13,
    ANIM_JEWEL_PURPLE = 14,
    ANIM_SANDWICH = 15,
    ANIM_MASK = 16,
    ANIM_CHOCOLATE = 17,
    ANIM_EMPTY = 18,
    ANIM_WALL = 19,
    ANIM_CANDLE = 20,
    ANIM_LOCK = 21,
    ANIM_DEAD_WEIGHT = 22,
    ANIM_ICE = 23,
    ANIM_SPLITTER = 24,
    ANIM_ROW_COL = 25,
};

inline constexpr int ANIMATION_TYPE_COUNT = 26;

struct AnimInfo {
    int nType;
    const char* strFolder;  // "" for effects built in code
    const char* strSheet;
    const char* strAnim;
    bool bFromFiles;
    int nPoolSize;  // instances the manager builds at level start
};

// Indexed by ANIMATION_TYPE. The pool sizes add up to 215.
extern const std::array<AnimInfo, ANIMATION_TYPE_COUNT> m_animInfos;
