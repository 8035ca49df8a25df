#pragma once
// Builders of small node groups used by many screens and dialogs.
// (OnBuyCoin, which opens the coin shop dialog, belongs with that dialog.)
#include <string>

#include "engine/ref.hpp"

namespace eng {
class Node;
class Scene;
class Sprite;
class Label;
namespace ui {
class Text;
}
}  // namespace eng

eng::Ref<eng::Sprite> addSpriteTo(eng::Node* parent, const std::string& path, float x, float y, float scaleX,
                                  float scaleY, float z);
// Replaces a layout text widget by a TTF label in FONT_PATH1 with the same
// text, size, position, scale, colour, order and tag.
eng::Ref<eng::Label> ConvertUITextToLabel(eng::ui::Text* textWidget);
// The star-progress bar of the star-box dialog at height y.
void initInterfaceInStarLevel(eng::Node* parent, float y, bool open);
// The screen's background picture also fills the window's bars around the game.
void setSceneBackdrop(eng::Scene* scene, const std::string& path);
