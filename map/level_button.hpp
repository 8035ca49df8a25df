#pragma once
// LevelButton: one level icon of a map segment, built from a level node of
// the map layout with the children "btn" (button), "label" (digit-atlas
// number) and "star" (stars earned). Not a node itself: the icons stay in the
// layout tree, owned by their segment's node.
#include <functional>

namespace eng {
class Node;
class Sprite;
namespace ui {
class Button;
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace eng

class LevelButton {
 public:
  // Missing children are left null; such a button shows nothing of them.
  explicit LevelButton(eng::Node* node);

  void setListener(std::function<void(eng::ui::Widget* sender)> callback);
  // The level this button opens (its button's tag), 0 when never set.
  int getLevel() const;
  // Labels the icon with `level`: hidden outside 1..150, locked above the
  // unlocked level, else number and stars; places the marker on the newest one.
  void setLevel(int level);

  eng::Node* node() const { return m_pNode; }

  eng::ui::Button* m_pButton = nullptr;      // "btn"; its tag is the level
  eng::ui::TextAtlas* m_pLabel = nullptr;    // "label"
  eng::Sprite* m_pStarSprite = nullptr;      // "star"

 private:
  eng::Node* m_pNode;  // the level node; its segment's node keeps it alive
};
