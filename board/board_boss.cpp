// GameBoard boss and fish steps. The snow boss is a hook for the boss work
// (its countdown still runs so that marks and deletions stay consistent);
// fish are asked to check themselves after every deletion.

#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "pieces/candy_fish.hpp"

void GameBoard::processSnowBoss() {
    if (m_nBossPeriod < 1) return;
    --m_nBossCountdown;
    if (m_nBossCountdown <= 0) m_nBossCountdown = m_nBossPeriod;
}

void GameBoard::cameFlyCandyInSnowBoss(int cell, int type) {
    (void)cell;
    (void)type;
}

void GameBoard::processFishes() {
    // A fish that frees itself leaves grid 0 during the walk; the snapshot keeps
    // the walk valid.
    for (auto& [key, piece] : g_pObjects[KIND_FISH].entries()) {
        if (auto* fish = dynamic_cast<CandyFish*>(piece.get())) fish->checkFishUp();
    }
}
