#pragma once
// Where the board goes on the game screen and how large: the free area between
// the goal panel and the booster bar, and the scale at which a map of a given
// size fits it (the usual 0.49, smaller for wide or tall maps). Pure
// arithmetic, so the level checker asks exactly what the game screen does.

#include <algorithm>

#include "board/board_types.hpp"

// Design units, y up.
struct BoardArea {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct BoardFit {
    float scale;      // board units -> design units
    float left;       // lower-left corner of the map on the screen
    float bottom;
};

constexpr float BOARD_USUAL_SCALE = 0.49f;
// From the booster counts' upper edge to the mascot panel's lower edge, a hair inside the screen's sides.
constexpr BoardArea GAME_BOARD_AREA{4.0f, 214.0f, 644.0f, 848.0f};
// Boss levels keep a strip under the mascot panel for the boss's bar.
constexpr float BOSS_BAR_STRIP = 48.0f;
// The cake exits' arrows stand this many rows below the bottom row.
constexpr float CAKE_EXIT_ROWS = 0.6f;

inline BoardArea boardAreaFor(bool bossBar) {
    BoardArea a = GAME_BOARD_AREA;
    if (bossBar) a.top -= BOSS_BAR_STRIP;
    return a;
}

// A map of `columns` × `rows` cells with `rowsBelow` rows of decoration under
// it, centred in `area` at `scale`.
inline BoardFit centreBoard(int columns, int rows, const BoardArea& area, float rowsBelow, float scale) {
    const float cols = float(std::clamp(columns, 1, BOARD_SIZE));
    const float tall = float(std::clamp(rows, 1, BOARD_SIZE)) + std::max(0.0f, rowsBelow);
    const float w = cols * CELL_SIZE * scale, h = tall * CELL_SIZE * scale;
    BoardFit fit;
    fit.scale = scale;
    fit.left = area.left + (area.width() - w) * 0.5f;
    fit.bottom = area.bottom + (area.height() - h) * 0.5f + std::max(0.0f, rowsBelow) * CELL_SIZE * scale;
    return fit;
}

// The same at the usual scale or as much smaller as it must be to fit.
inline BoardFit fitBoard(int columns, int rows, const BoardArea& area, float rowsBelow = 0) {
    const float cols = float(std::clamp(columns, 1, BOARD_SIZE));
    const float tall = float(std::clamp(rows, 1, BOARD_SIZE)) + std::max(0.0f, rowsBelow);
    const float scale =
        std::min({BOARD_USUAL_SCALE, area.width() / (cols * CELL_SIZE), area.height() / (tall * CELL_SIZE)});
    return centreBoard(columns, rows, area, rowsBelow, scale);
}
