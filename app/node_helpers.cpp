// Sprite, label and star-bar builders.
#include "app/node_helpers.hpp"

#include <cstdio>

#include "app/game_constants.hpp"
#include "app/helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/texture_cache.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/text.hpp"

// Returns null when the sprite cannot be created. With a null parent the sprite is set up but
// stays unattached. z is cut to a whole number, so 1.9 gives order 1.
eng::Ref<eng::Sprite> addSpriteTo(eng::Node* parent, const std::string& path, float x, float y, float scaleX,
                                  float scaleY, float z) {
  auto sprite = eng::Sprite::create(getResPath(path));
  if (!sprite) return sprite;
  sprite->setPosition(x, y);
  sprite->setScale(scaleX, scaleY);
  if (parent) parent->addChild(sprite, static_cast<int>(z));
  return sprite;
}

eng::Ref<eng::Label> ConvertUITextToLabel(eng::ui::Text* text) {
  if (!text) return {};
  auto label = eng::Label::createWithTTF(text->getString(), FONT_PATH1, text->getFontSize());
  if (!label) return label;
  label->setPosition(text->getPosition());
  label->setScaleX(text->getScaleX());
  label->setScaleY(text->getScaleY());
  label->setColor(text->getColor());
  // Order and tag are read before the widget is removed, and callers should go on with the
  // returned label instead of the old pointer. A widget without a parent is left alone and the
  // label comes back unattached.
  if (eng::Node* parent = text->getParent()) {
    parent->addChild(label, text->getLocalZOrder(), text->getTag());
    text->removeFromParent(true);
  }
  return label;
}

void initInterfaceInStarLevel(eng::Node* parent, float y, bool open) {
  if (!parent) return;
  addSpriteTo(parent, "Glacey_res/pic/ui/widgets/star.png", 180, y, 0.5f, 0.5f, 1);
  // A slice 43 wide and 55 high, shared by the back and the fill so that both stretch in the same
  // units.
  const eng::Rect part(55, 0, 43, 55);
  if (auto back = eng::Sprite::create(getResPath("Glacey_res/pic/ui/widgets/star_back.png"), part)) {
    // Six slice widths make 258 units, so the back runs from x = 180 to 438.
    back->setScale(6, 0.75f);
    back->setAnchorPoint(eng::Vec2(0, 0.5f));
    back->setPosition(180, y);
    parent->addChild(back);
  }
  if (auto fill = eng::Sprite::create(getResPath("Glacey_res/pic/ui/widgets/star_back.png"), part)) {
    // Anchored at the left edge, the fill grows only to the right from x = 180, in line with the
    // back.
    fill->setAnchorPoint(eng::Vec2(0, 0.5f));
    fill->setPosition(180, y);
    // Each step is one slice width: 3 steps cover 129 units, half of the back. The height of 0.7
    // against 0.75 leaves a thin rim of the back showing.
    fill->setScale(static_cast<float>(starBarSteps(g_nStarCount, g_nStarTargetCount)), 0.7f);
    fill->setColor(eng::Color3B(255, 255, 0));
    parent->addChild(fill);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", g_nStarCount, g_nStarTargetCount);
  if (auto label = eng::Label::createWithTTF(text, FONT_PATH1, 25)) {
    label->setPosition(VIRT_WIDTH / 2.0f, y);
    parent->addChild(label);
  }
  if (open)
    addSpriteTo(parent, "Glacey_res/pic/ui/widgets/star_box_open.png", VIRT_WIDTH - 190, y + 15, 0.5f, 0.5f, 1);
  else
    addSpriteTo(parent, "Glacey_res/pic/ui/widgets/star_box.png", VIRT_WIDTH - 190, y, 0.7f, 0.7f, 1);
}

void setSceneBackdrop(eng::Scene* scene, const std::string& path) {
  // The texture cache belongs to the director, so without a current one the scene keeps the
  // backdrop it has.
  eng::Director* d = eng::Director::current();
  if (!scene || !d) return;
  scene->setBackdrop(d->getTextureCache().getOrLoad(getResPath(path)));
}
