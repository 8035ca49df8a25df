#pragma once
// A frame animation: frames shown in turn, each for `delayPerUnit` seconds.

#include <vector>

#include "engine/sprite_frame.hpp"

namespace eng {

struct Animation {
    std::vector<SpriteFrame> frames;
    /// Seconds per frame.
    float delayPerUnit = 0.1f;
    /// How many times the frames play (at least once).
    unsigned loops = 1;
    /// Put back the sprite's frame from before the animation when it ends.
    bool restoreOriginalFrame = false;

    float getDuration() const { return float(frames.size()) * delayPerUnit * float(loops ? loops : 1); }
};

}  // namespace eng
