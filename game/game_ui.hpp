#pragma once
// Small node builders of the game screen: pictures that stay empty when their
// image is missing, outlined panel texts, the digit atlas and sheet animations.

#include <string>

#include "engine/animation.hpp"
#include "engine/color.hpp"
#include "engine/ref.hpp"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

namespace game_ui {

// The panel's outline colour.
inline const eng::Color4B OUTLINE(183, 50, 122, 255);

// A sprite of the image; an empty sprite (drawing nothing) when it is missing.
eng::Ref<eng::Sprite> sprite(const std::string& path);
// Re-textures `target` with the whole image; false (unchanged) when it is missing.
bool setTexture(eng::Sprite* target, const std::string& path);
// A TrueType text in the game font with an outline; never null.
eng::Ref<eng::Label> outlinedLabel(const std::string& text, float size, int outlineWidth,
                                   const eng::Color4B& outline = OUTLINE);
// Digits of "Glacey_res/fonts/score_white_black.png" (32 × 45 from "0"),
// centred; null when the atlas is missing.
eng::Ref<eng::LabelAtlas> digitLabel(const std::string& text);
// `count` frames of w × h read left to right, top to bottom, `perRow` per row.
eng::Animation sheetAnimation(const std::string& path, int w, int h, int perRow, int count, float secondsPerFrame);

}  // namespace game_ui
