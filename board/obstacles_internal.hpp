#pragma once
// Small rules shared by the obstacle and boss steps of the board.

#include <memory>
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

// A piece in the air that the board counts among its pending timers, so that
// the board is not settled before it lands. The count drops when it lands, or
// when its action is dropped unrun (its sprite removed); never below zero,
// since a new level resets the count before it removes the old sprites.
class Landing {
public:
    explicit Landing(int& counter) : m_counter(counter) { ++m_counter; }
    ~Landing() { land(); }
    Landing(const Landing&) = delete;
    Landing& operator=(const Landing&) = delete;
    void land() {
        if (m_landed) return;
        m_landed = true;
        if (m_counter > 0) --m_counter;
    }

private:
    int& m_counter;
    bool m_landed = false;
};

inline std::shared_ptr<Landing> startLanding(int& counter) { return std::make_shared<Landing>(counter); }

}  // namespace obstacles
