// Bridges from effects to the board, the application's sound and helpers.
#include "effects/effects_links.hpp"

#include "app/game_app.hpp"
#include "app/helpers.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"

namespace effects_link {

// Passes requests from effects on to the live board, the application and the helper functions; the
// board and sound calls test a global pointer first, so without one they do nothing or return 0.
void boardDelay(float seconds) {
    if (GameBoard::g_this) GameBoard::g_this->delay(seconds);
}

float boardTime() { return GameBoard::g_this ? GameBoard::g_this->m_fTime : 0.0f; }

void playEffect(_EFFECT_ID soundId, float time) {
    if (g_App) g_App->playEff(soundId, time);
}

std::string resPath(const std::string& path) { return getResPath(path); }

// The leading :: is needed, as a plain watchAngle would find this function itself and recurse
// without end.
float watchAngle(eng::Vec2 from, eng::Vec2 to) { return ::watchAngle(from, to); }

eng::Color4F candyColor(int candyType) { return getCandyColor(candyType); }

int rnd(int n) { return static_cast<int>(randomBelow(n)); }

}  // namespace effects_link
