// Failed dialog: one life taken, the hearts left, try again or the map.
#include "dialogs/failed_layer.hpp"

#include <cstdio>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/skeleton_animation.hpp"
#include "engine/ui/image_view.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

// Charges the player for the lost level as soon as the dialog is built, then shows what is left
// and leaves through the loading screen. init() takes the life first, so the hearts it draws and
// the later canStartLevel() check in onReplay() both see the reduced count. onReplay() and
// onBack() share m_bLeaving, which is set once goToLoading() reports success.
eng::Ref<FailedLayer> FailedLayer::create() { return eng::createInit<FailedLayer>(); }

// The leading :: selects the free function from lives.hpp; without it this method would call
// itself without end.
void FailedLayer::takeLife() { ::takeLife(); }

bool FailedLayer::init() {
  if (!eng::Layer::init()) return false;
  // Runs before the hearts are drawn, so they show the count after the loss. Each init() costs a
  // life unless unlimited lives run, even one that fails further down.
  takeLife();
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  // Springs open about the screen centre.
  m_pPanel->setContentSize(eng::Size(VIRT_WIDTH, VIRT_HEIGHT));
  // Scaling works about the anchor, so the panel needs a real size, a middle anchor and a centred
  // position to grow from the middle of the screen.
  m_pPanel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  m_pPanel->setPosition(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "Failed.json");
  if (!layout) return false;

  if (auto* character = layout.node("characterImg")) {
    if (auto cry = eng::SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas")) {
      cry->setAnimation(0, "Cry", true);
      // The layout's characterImg only marks the place. The animation hangs on the layer and not
      // on the panel, so it does not take part in the panel's spring.
      cry->setPosition(character->getPosition() + eng::Vec2(0, -100));
      addChild(cry, 2);
    }
  }
  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) title->setScaleX(0.8f);
  if (auto* level = outlinedTitle(layout, "LabelTitle_0", 5)) {
    level->setScaleX(0.8f);
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", g_nLevelIndex);
    level->setString(text);
  }
  for (int i = 1; i <= 5; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "imgHeart%d", i);
    auto* heart = layout.find<eng::ui::ImageView>(name);
    // Hearts are numbered from 1: with 3 lives left, heart 4 gives 3 >= 3 and is greyed, as is
    // heart 5, while heart 3 gives 2 and stays.
    if (heart && i - 1 >= g_nLife) heart->loadTexture(getResPath("Glacey_res/pic/ui/dialog/heart_disable.png"));
  }
  showMissingGoals(layout);
  wire(layout, "buttonClose", [this](eng::ui::Widget* w, TouchEventType t) { onBack(w, t); });
  wire(layout, "buttonTryAgain", [this](eng::ui::Widget* w, TouchEventType t) { onReplay(w, t); });

  m_pPanel->setScale(0);
  m_pPanel->runAction(eng::EaseElasticInOut::create(eng::ScaleTo::create(0.3f, 1.0f), 1.0f));

  if (g_App) {
    g_App->stopBGM();
    g_App->playEff(EFF_LEVEL_LOSE, -1);
  }
  AdsControl::delayFullAds(0.3f, 0);
  return true;
}

// Takes no life itself, unlike PauseLayer::onReplay(), because init() already did.
void FailedLayer::onReplay(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  // Without a life the map says so and offers the refill.
  if (goToLoading(canStartLevel() ? dialog_dest::GAME : dialog_dest::MAP_REPLAY)) m_bLeaving = true;
  if (sender) sender->setEnabled(false);
}

void FailedLayer::onBack(eng::ui::Widget*, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  // The guard is set only on success, so a refused request can be tapped again.
  if (goToLoading(dialog_dest::MAP)) m_bLeaving = true;
}

void FailedLayer::onEmpty(eng::Node*) {}
