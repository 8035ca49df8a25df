#pragma once
// What the board and its pieces ask of the game screen. The game screen
// implements this and registers itself with GameBoard::setGameScreen; the board
// also runs without one (then nothing is counted for goals, the session never
// ends, and touches are always accepted).

#include <vector>

#include "engine/types.hpp"

namespace eng {
class Node;
}
class CandyBlock;

class GameScreenLink {
public:
    virtual ~GameScreenLink() = default;

    // Game state (GAME_STATE values: 1 play, 2 complete, 3 bonus, 4..7 failed).
    virtual int gameState() const = 0;
    virtual bool isBonusPhase() const = 0;
    // The layer the screen draws on (snowfall parent).
    virtual eng::Node* screenNode() = 0;

    virtual void decreaseMoves() = 0;
    // False once the last move is spent: the session only decides the level
    // after the pieces flying to the goal panel land, and a swap meanwhile
    // would be a move the level does not give.
    virtual bool hasMovesLeft() const { return true; }
    virtual void startUpdate() = 0;
    virtual void updateGameInfos() = 0;
    virtual void playCharacterAnimation(const char* name) = 0;

    // Goals.
    virtual int goalCount() const = 0;
    virtual int goalType(int goal) const = 0;  // CANDY_TYPE of the goal (not minus one)
    virtual int goalRequired(int goal) const = 0;
    virtual int goalCollected(int goal) const = 0;
    // The goal icon whose tag + 1 equals `type`, or null.
    virtual eng::Node* goalIconFor(int type) = 0;
    virtual bool isTargetCandy(int type) = 0;
    virtual void targetCandyReached(CandyBlock* piece, eng::Vec2 position) = 0;
    // A piece of `type` reached the panel (destroySelf): count it.
    virtual void countDeliveredPiece(int type) = 0;

    // Session hand-over from the board loop.
    virtual void showLevelCompleteLater() = 0;  // a 2 s wait, then ShowLevelComplete
    virtual void failed(int state, float delay) = 0;
    virtual void explodeRowColsWhenGettingBonus() = 0;
    virtual void showWinLater() = 0;  // a 1 s wait, then ShowWin
    virtual bool detect_Win() = 0;
    virtual bool detect_Failed() = 0;
    // No reshuffle can give the board a move any more (too few candies left):
    // the level cannot go on. The screen ends it as failed; alone, the board
    // just stops reshuffling.
    virtual void noMoveCanBeMade() {}
    // The snow boss throws its pieces at the board (the screen's boss reacts).
    virtual void bossThrows() {}
};
