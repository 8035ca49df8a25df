// Desktop toast: a dark strip with the text near the bottom of the running
// scene, fading out after a moment.
#include "app/desktop_host.hpp"
#include "app/game_constants.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"

void showToastOnScreen(const std::string& text) {
  eng::Director* director = eng::Director::current();
  eng::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  auto strip = eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), VIRT_WIDTH, 70);
  if (!strip) return;
  strip->setPosition(0, 140);
  strip->setCascadeOpacityEnabled(true);
  if (auto label = eng::Label::createWithTTF(text, FONT_PATH1, 30)) {
    label->setPosition(VIRT_WIDTH / 2.0f, 35);
    strip->addChild(label);
  }
  strip->runAction(eng::sequence(eng::DelayTime::create(DesktopHost::TOAST_SECONDS), eng::FadeOut::create(0.3f),
                                 eng::RemoveSelf::create()));
  scene->addChild(strip, 100000);
}
