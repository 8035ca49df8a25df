// Board-only helpers: the session flags, score, registration test, the wipe
// beam and the effect manager, each quiet when its owner is not there.

#include "board/board_internal.hpp"

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "effects/animation_manager.hpp"
#include "effects/color_wipe_beam.hpp"

// Session globals owned by the game screen. Defined weak so that the board
// links and runs before the game screen exists; the game screen's own
// definitions take their place.
__attribute__((weak)) int g_nScore = 0;
__attribute__((weak)) bool g_GameOver = false;
__attribute__((weak)) bool g_GamePause = false;

extern int g_nScore;
extern bool g_GameOver;
extern bool g_GamePause;

namespace board_internal {

bool gameOver() { return g_GameOver; }
bool gamePaused() { return g_GamePause; }
bool hintsEnabled() { return g_bEnableHint; }
void addScore(int points) { g_nScore += points; }
int score() { return g_nScore; }
void resetScore() { g_nScore = 0; }

bool isRegistered(const CandyBlock* piece) {
    if (!piece) return false;
    const int k = piece->m_nIndex;
    return g_pObjects[CandyBlock::kindOf(piece->m_nType)].get(k) == piece || g_pObjects[KIND_CANDY].get(k) == piece ||
           g_pObjects[KIND_BLOCK].get(k) == piece;
}

void runWipeBeam(GameBoard* board, eng::Vec2 from, eng::Vec2 to, std::function<void()> onArrive) {
    runColorWipeBeam(board, from, to, std::move(onArrive));
}

void initSoundTime() {
    if (g_App) g_App->initSoundTime();
}

eng::Ref<eng::Node> createAnimationManager() { return AnimationManager::create(); }

}  // namespace board_internal
