#pragma once
// Helpers for the obstacle scenarios on top of the board test fixture.

#include <string>
#include <vector>

#include "tests/board/board_world.hpp"

namespace obstacle_test {

using board_test::World;

// What the board does after a player's move: the cleared cells start afresh
// (plus `cleared`, as if the player had cleared them), the after-move step
// runs on the next idle tick and the board settles.
inline void playerMove(World& w, const std::vector<int>& cleared = {}) {
    GameBoard* b = w.board();
    b->m_arrClearedCells = cleared;
    b->m_nMoveState = MOVE_STATE_PLAYER;
    w.settle();
}

// Pieces of `kind` as "cell:type" text, in cell order (for messages).
inline std::string gridText(int kind) {
    std::string out;
    for (auto& [key, p] : g_pObjects[kind].entries()) out += std::to_string(key) + ":" + std::to_string(p->m_nType) + " ";
    return out;
}

}  // namespace obstacle_test
