#pragma once
// The beam a colour wipe sends to each of its targets: a Smoke sprite of
// "color_wipe_effect.png" stretching from the wipe's centre while it travels
// to the target's centre, leaving puffs.

#include <functional>

#include "engine/node.hpp"
#include "engine/types.hpp"

inline constexpr float WIPE_BEAM_TRAVEL_SECONDS = 0.7f;  // reaches the target centre
inline constexpr float WIPE_BEAM_SHRINK_SECONDS = 0.5f;  // then shrinks before landing

// Adds the beam to `board` at z 112, from `from` to `to` (board units).
// `onArrive` runs when the beam has shrunk away, 1.2 s after the call;
// the beam then removes itself. Returns that landing time in seconds.
float runColorWipeBeam(eng::Node* board, eng::Vec2 from, eng::Vec2 to, std::function<void()> onArrive);
