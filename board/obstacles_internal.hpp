#pragma once
// Small rules shared by the obstacle and boss steps of the board.

#include <string>

#include "board/board_types.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"

class GameBoard;

namespace obstacles {

inline bool isPlainCandy(int type) { return type >= 1 && type <= 6; }
inline bool isPinata(int type) { return type >= 58 && type <= 75; }
inline bool isSplitter(int type) { return type >= 94 && type <= 96; }

// A piece of the candy grid on `cell` of type 1..6, not special, with neither
// a mask nor a lock back on its cell: what chocolate, the boss and pinatas hit.
bool isFreePlainCandy(const GameBoard* board, int cell);

// Whether a right or top wall closes the side between neighbouring cells a, b.
bool wallBetween(const GameBoard* board, int a, int b);

// A sprite of the catalogue image of `type` (masks use the small trap
// picture); an empty sprite when the image is missing.
eng::Ref<eng::Sprite> thrownPieceSprite(int type);

}  // namespace obstacles
