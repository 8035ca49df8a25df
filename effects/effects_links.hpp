#pragma once
// The few things effects need from the rest of the game (the live board's
// busy time and clock, sound, colours, paths), in one place so the effects
// code stays usable without a board (tests, the effects renderer tool).

#include <string>

#include "app/sound_ids.hpp"
#include "engine/color.hpp"
#include "engine/vec2.hpp"

namespace effects_link {

// Keeps the live board busy for at least `seconds`; nothing without a board.
void boardDelay(float seconds);
// The live board's time since its level loaded, or 0.
float boardTime();
// Plays a sound effect through the application; `time` -1 means unthrottled.
void playEffect(_EFFECT_ID soundId, float time);

std::string resPath(const std::string& path);
// Direction from `from` to `to`, degrees counter-clockwise from +x, [0, 360).
float watchAngle(eng::Vec2 from, eng::Vec2 to);
// Display colour of a piece type's colour (white for colourless types).
eng::Color4F candyColor(int candyType);

// r(n): lrand48() mod n, and 0 for n <= 0 (callers pass ranges that can be empty).
int rnd(int n);

}  // namespace effects_link
