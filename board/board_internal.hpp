#pragma once
// Helpers shared by the board's source files only.

#include <functional>

#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/actions.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"
#include "pieces/piece_support.hpp"

namespace board_internal {

using pieces::breakable;
using pieces::EFFECT_BLAST_COL;
using pieces::EFFECT_BLAST_COL_OGG;
using pieces::EFFECT_BLOCK_SELECT;
using pieces::EFFECT_COLOR_WIPE;
using pieces::EFFECT_SNAIL_MOVE;
using pieces::playEffect;
using pieces::runAnimRow;
using pieces::runCustAnimation;
using pieces::spriteOrEmpty;

// Session flags of the game screen (false without one).
bool gameOver();
bool gamePaused();
bool hintsEnabled();
void addScore(int points);
int score();
// Zeroes the score (the game screen does so when it sets up a level).
void resetScore();
void initSoundTime();
// The level's effect manager (it sets g_AnimManager), added by loadLevel.
eng::Ref<eng::Node> createAnimationManager();

// Whether the piece is still registered in a grid under its own cell.
bool isRegistered(const CandyBlock* piece);

// The colour wipe's beam from `from` to `to` on the board; `onArrive` runs
// when it lands.
void runWipeBeam(GameBoard* board, eng::Vec2 from, eng::Vec2 to, std::function<void()> onArrive);

}  // namespace board_internal
