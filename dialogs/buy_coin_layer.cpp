// Get-coins dialog: coins for adverts; the rewarded video pays when the host
// reports it finished.
#include "dialogs/buy_coin_layer.hpp"

#include <cstdio>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/gg_bridge.hpp"
#include "app/player_state.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

const int nCoinCount[2] = {5, REWARD_VIDEO_COINS};
BuyCoinLayer* BuyCoinLayer::g_buyCoinThis = nullptr;

eng::Ref<BuyCoinLayer> BuyCoinLayer::create() { return eng::createInit<BuyCoinLayer>(); }

eng::Ref<BuyCoinLayer> OnBuyCoin(eng::Node* parent, const eng::Vec2& position) {
  auto dialog = BuyCoinLayer::create();
  if (!dialog) return dialog;
  dialog->setPosition(position);
  if (parent) parent->addChild(dialog, 10000);
  return dialog;
}

bool BuyCoinLayer::init() {
  if (!eng::Layer::init()) return false;
  g_buyCoinThis = this;
  // The rewarded video's coins arrive through the app on the main thread.
  if (g_App)
    g_App->setCoinListener([] {
      if (g_buyCoinThis) g_buyCoinThis->startUpdateUi();
    });
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "BuyCoin.json");
  if (!layout) return false;
  layout.root->setScale(0.85f);
  // Centred on the visible area (the root is anchored at its centre for that).
  eng::Size visible(VIRT_WIDTH, VIRT_HEIGHT);
  eng::Vec2 origin;
  if (auto* director = eng::Director::current()) {
    visible = director->getVisibleSize();
    origin = director->getVisibleOrigin();
  }
  layout.root->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  layout.root->setPosition(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);

  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) {
    title->setPositionY(title->getPositionY() - 5);
    title->setScaleX(0.8f);
  }
  wire(layout, "buttonClose", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  for (int i = 0; i < 2; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "butBuyCoin%d", i);
    if (auto* button = wire(layout, name, [this](eng::ui::Widget* w, TouchEventType t) { onBuy(w, t); }))
      button->setTag(i);
    std::snprintf(name, sizeof name, "lblCoin%d", i);
    if (auto* text = layout.find<eng::ui::Text>(name)) {
      char value[16];
      std::snprintf(value, sizeof value, "%d", nCoinCount[i]);
      text->setString(value);
      text->enableOutline(GOLD_TEXT_OUTLINE, GOLD_TEXT_OUTLINE_WIDTH);
    }
  }

  // A host without adverts would answer "Ads not yet." for ever: its offer
  // is left out and the other one takes the middle of the card.
  if (!GGBridge::showsAdverts()) {
    for (const char* name : {"imgCoin0", "lblCoin0", "lblOffer0", "butBuyCoin0", "imgOfferLine"})
      if (eng::Node* node = layout.node(name)) node->setVisible(false);
    const float upToMiddle = 85;  // from the second row to the line between the rows
    for (const char* name : {"imgCoin1", "lblCoin1", "lblOffer1", "butBuyCoin1"})
      if (eng::Node* node = layout.node(name)) node->setPositionY(node->getPositionY() + upToMiddle);
  }
  if (GGBridge::rewardedGiftSecondsLeft() >= 0) {
    if (auto* offer = layout.find<eng::ui::Text>("lblOffer1")) offer->setString("Free gift");
    m_pGiftButton = layout.find<eng::ui::Button>("butBuyCoin1");
    updateGiftButton(0);
    schedule([this](float dt) { updateGiftButton(dt); }, 1.0f, "updateGiftButton");
  }

  m_pPanel->setPosition(0, VIRT_HEIGHT);
  m_pPanel->runAction(slideIn());
  return true;
}

void BuyCoinLayer::updateGiftButton(float) {
  const int left = GGBridge::rewardedGiftSecondsLeft();
  if (m_pGiftButton) m_pGiftButton->setTitleText(left > 0 ? formatWait(left) : "Get");
}

BuyCoinLayer::~BuyCoinLayer() {
  if (g_buyCoinThis == this) g_buyCoinThis = nullptr;
}

void BuyCoinLayer::onExit() {
  // Off the running scene the dialog is no longer the one to refresh; a
  // reward reported later only adds and stores the coins.
  if (g_buyCoinThis == this) {
    g_buyCoinThis = nullptr;
    if (g_App) g_App->setCoinListener({});
  }
  eng::Layer::onExit();
}

void BuyCoinLayer::onBuy(eng::ui::Widget* sender, TouchEventType type) {
  // While the dialog leaves, a second tap would pay the offer twice.
  if (type != TouchEventType::Ended || m_bLeaving || !sender) return;
  playClick();
  if (sender->getTag() == 0) {
    if (GGBridge::hasInterstitialAd()) {
      g_nCoin += nCoinCount[0];
      if (g_App) g_App->saveSettingForCoin();
      AdsControl::delayFullAds(0, 0);
      startUpdateUi();
    } else {
      GGBridge::showToast("Ads not yet.");
    }
  } else if (sender->getTag() == 1) {
    const int giftWait = GGBridge::rewardedGiftSecondsLeft();
    if (GGBridge::hasRewardVideoAds())
      GGBridge::showRewardVideoAds();
    else if (giftWait > 0)
      GGBridge::showToast(("Next free gift in " + formatWait(giftWait)).c_str());
    else
      GGBridge::showToast("Ads not yet.");
  }
}

void BuyCoinLayer::startUpdateUi() {
  eng::Node* parent = getParent();
  if (!parent) return;
  switch (parent->getTag()) {
    case TAG_LEVEL_MAP:
      if (g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
      break;
    case TAG_CONTINUE_DIALOG:
      if (auto* dialog = dynamic_cast<ContinueLayer*>(parent)) dialog->startUpdate();
      break;
    case TAG_BUY_BOOSTER:
      if (auto* dialog = dynamic_cast<BuyItemLayer*>(parent)) dialog->updateCoin();
      break;
    default:
      break;
  }
  onClose(nullptr, TouchEventType::Ended);
}

void BuyCoinLayer::onClose(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] { closeDlg(); })));
}

void BuyCoinLayer::closeDlg() {
  eng::Ref<BuyCoinLayer> keep(this);
  removeFromParent(true);
}

void BuyCoinLayer::onEmpty(eng::Node*) {}
