// LevelLayer top bar: the coin button and counter, settings, the daily
// reward button; the life timers and the reward checks of the set-up.
#include <algorithm>
#include <climits>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/lives.hpp"
#include "effects/grow_button.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "map/level_layer.hpp"
#include "dialogs/dialog_clock.hpp"
#include "map/map_dialogs.hpp"

namespace {

// Binds a LevelLayer method to a button. The callback keeps a plain pointer to the map, which
// works because the button sits in the map's own tree. The result may be null, so callers test it
// before adding it.
eng::Ref<GrowButton> topBarButton(const char* normal, const char* pressed, const char* disabled, float x, float y,
                                  LevelLayer* map, void (LevelLayer::*action)(eng::Node*)) {
  auto button = GrowButton::buttonWithSpriteFileName(
      getResPath(normal), getResPath(pressed), disabled ? getResPath(disabled) : std::string(), map,
      [map, action](eng::Ref<eng::Node> sender) { (map->*action)(sender.get()); }, 0);
  if (!button) return button;
  button->m_bGrowOnPress = false;
  button->setPosition(x, y);
  return button;
}

}  // namespace

// The bar is a child of the layer, not of the scroll view, so it stays in place while the map
// scrolls. A picture or label that cannot be created is left out, and the member pointers for it
// stay null.
void LevelLayer::buildTopBar() {
  auto bar = eng::Layer::create();
  if (!bar) return;
  addChild(bar, Z_MAP_TOP_BAR);

  if (auto coins = topBarButton("Glacey_res/pic/ui/level_select/add_coins.png",
                                "Glacey_res/pic/ui/level_select/add_coins1.png",
                                "Glacey_res/pic/ui/level_select/add_coins_locked.png", 116, 1100, this,
                                &LevelLayer::onAddCoin)) {
    m_pCoinButton = coins.get();
    bar->addChild(coins);
    // The plain number is replaced during init, when updateCoin(0) writes it with separators.
    if (auto label = eng::Label::createWithTTF(std::to_string(g_nCoin), FONT_PATH1, 35)) {
      label->setTextColor(eng::Color4B(255, 255, 255, 255));
      label->setScaleX(0.7f);
      m_pCoinLabel = label.get();
      coins->addChildNode(label);
      label->setPositionY(label->getPositionY() + 3);
    }
  }
  if (auto settings = topBarButton("Glacey_res/pic/ui/level_select/setting.png",
                                   "Glacey_res/pic/ui/level_select/setting_down.png", nullptr, 596, 1100, this,
                                   &LevelLayer::onSetting))
    bar->addChild(settings);
  // Lives: the hearts left and the time to the next one.
  if (auto heart = eng::Sprite::create(getResPath("Glacey_res/pic/ui/dialog/heart.png"))) {
    heart->setPosition(286, 1100);
    bar->addChild(heart);
    // "5" here and "Full" below are first texts; countDownLifeTimers overwrites both when the map
    // enters the scene.
    if (auto label = eng::Label::createWithTTF("5", FONT_PATH1, 30)) {
      label->setPosition(heart->getContentSize().width / 2, heart->getContentSize().height / 2 + 2);
      label->enableOutline(eng::Color4B(140, 20, 60, 255), 3);
      m_pLivesLabel = label.get();
      heart->addChild(label);
    }
  }
  if (auto label = eng::Label::createWithTTF("Full", FONT_PATH1, 28)) {
    // Anchored at the left middle, so texts of different length all begin at x 326 beside the
    // heart.
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(326, 1100);
    label->enableOutline(eng::Color4B(7, 95, 155, 255), 3);
    m_pLivesTimeLabel = label.get();
    bar->addChild(label);
  }
  if (auto daily = topBarButton("Glacey_res/pic/ui/level_select/fb.png", "Glacey_res/pic/ui/level_select/fb_down.png",
                                nullptr, 60, 910, this, &LevelLayer::onFacebook))
    bar->addChild(daily);
}

// Spreads the difference over 20 ticks of 0.05 s, about one second. From 100 shown to 300 owned
// the step is 10; after spending coins it is negative and the counter runs down.
void LevelLayer::startUpdate() { m_fCoinStep = (static_cast<float>(g_nCoin) - m_fShownCoins) / 20; }

// The scheduled tick of the coin counter. With a zero step the shown number stays put, so a change
// of g_nCoin appears only after startUpdate.
void LevelLayer::updateCoin(float) {
  m_fShownCoins += m_fCoinStep;
  const float target = static_cast<float>(g_nCoin);
  // Stops on passing the target, not on reaching it: going from 100 to 300 by 10, tick 20 shows
  // 300, and tick 21 reaches 310, is set back to 300 and clears the step. This also absorbs float
  // rounding in the step.
  if ((m_fCoinStep > 0 && m_fShownCoins > target) || (m_fCoinStep < 0 && m_fShownCoins < target)) {
    m_fShownCoins = target;
    m_fCoinStep = 0;
  }
  // Adding a half before the cast rounds to the nearest coin: 12.6 shows as 13, not 12.
  if (m_pCoinLabel) m_pCoinLabel->setString(getCommaStr(static_cast<int>(m_fShownCoins + 0.5f)));
}

void LevelLayer::onAddCoin(eng::Node*) {
  if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
  map_dialogs::openCoinShop(this);
}

void LevelLayer::onSetting(eng::Node*) { map_dialogs::openSettings(this); }

void LevelLayer::onFacebook(eng::Node*) {
  if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
  // Works out the daily state again, because time has passed since init did so and the dialog
  // should open on the current state.
  init_daily_calc();
  map_dialogs::openDailyReward(this);
}

void LevelLayer::init_daily_calc() { map_dialogs::computeDailyState(); }

// True tells checkShowDlg to leave the pending action to the star box.
bool LevelLayer::checkGetItemByStar() { return map_dialogs::openStarBoxIfDue(this); }

// Advances the timers before reading them, so the labels show the state as of now. Unlimited time
// takes precedence over "Full", and the wait for the next life appears only below MAX_LIVES.
void LevelLayer::countDownLifeTimers() {
  advanceLifeTimers(dialogNow());
  if (m_pLivesLabel) m_pLivesLabel->setString(std::to_string(std::max(0, g_nLife)));
  if (m_pLivesTimeLabel) {
    if (g_nPermanantlyLifeTime > 0)
      m_pLivesTimeLabel->setString("Unlimited " + formatWait(g_nPermanantlyLifeTime));
    else if (g_nLife >= MAX_LIVES)
      m_pLivesTimeLabel->setString("Full");
    else
      m_pLivesTimeLabel->setString(formatWait(secondsToNextLife()));
  }
}
