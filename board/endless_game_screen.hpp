#pragma once
// A game screen that only lets the board play: playing for ever, no goals,
// nothing counted, never won or lost. For tools and tests that run the board
// alone; override what a case needs (a goal icon, a screen node, ...).

#include "board/game_screen_link.hpp"

class EndlessGameScreen : public GameScreenLink {
public:
    // What screenNode() returns (the snowfall parent); not owned.
    eng::Node* node = nullptr;

    int gameState() const override { return 1; }
    bool isBonusPhase() const override { return false; }
    eng::Node* screenNode() override { return node; }
    void decreaseMoves() override {}
    void startUpdate() override {}
    void updateGameInfos() override {}
    void playCharacterAnimation(const char*) override {}
    int goalCount() const override { return 0; }
    int goalType(int) const override { return 0; }
    int goalRequired(int) const override { return 0; }
    int goalCollected(int) const override { return 0; }
    eng::Node* goalIconFor(int) override { return nullptr; }
    bool isTargetCandy(int) override { return false; }
    void targetCandyReached(CandyBlock*, eng::Vec2) override {}
    void countDeliveredPiece(int) override {}
    void showLevelCompleteLater() override {}
    void failed(int, float) override {}
    void explodeRowColsWhenGettingBonus() override {}
    void showWinLater() override {}
    bool detect_Win() override { return false; }
    bool detect_Failed() override { return false; }
};
