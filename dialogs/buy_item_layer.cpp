// Buy-booster dialog: one booster kind for coins, singly or three at once.
#include "dialogs/buy_item_layer.hpp"

#include <algorithm>
#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "level/booster_catalogue.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

// Fills one card for whichever booster is on sale: init wires the buttons and shows row 0, and
// setInitInfo then swaps prices, description and picture for the opener's choice. Both buy buttons
// end in the same routine, which either opens the get-coins dialog on top or takes the coins,
// stores the purchase and closes the card. Coins and stock live in the globals g_nCoin and
// g_BoosterInfos; the labels are copies that must be refreshed after a change. Closing plays an
// animation before the removal, and m_bLeaving blocks taps in between.
eng::Ref<BuyItemLayer> BuyItemLayer::create() { return eng::createInit<BuyItemLayer>(); }

bool BuyItemLayer::init() {
  if (!eng::Layer::init()) return false;
  // The get-coins dialog switches on its parent's tag to find this dialog and call updateCoin, so
  // without the tag the coin label would go stale.
  setTag(TAG_BUY_BOOSTER);
  setAnchorPoint(eng::Vec2(0, 0));
  m_pPanel = addPanel(this, 1);
  if (!m_pPanel) return false;
  // Springs open about the dialog's centre.
  m_pPanel->setContentSize(eng::Size(VIRT_WIDTH, VIRT_HEIGHT));
  m_pPanel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  m_pPanel->setPosition(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
  addTouchBlocker(m_pPanel, 1);
  Layout layout = addLayout(m_pPanel, "BuyItem.json");
  if (!layout) return false;
  layout.root->setName("jsonNode");
  m_pRoot = layout.root;

  wire(layout, "buttonClose", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  m_pTotalCoinLabel = layout.find<eng::ui::Text>("LabelTotalCoin");
  updateCoin();
  if (auto* one = dynamic_cast<eng::ui::Button*>(
          wire(layout, "buttonBuy", [this](eng::ui::Widget* w, TouchEventType t) { onBuy(w, t); })))
    one->setTitleText("Buy x 1");
  if (auto* three = dynamic_cast<eng::ui::Button*>(
          wire(layout, "buttonBuy_0", [this](eng::ui::Widget* w, TouchEventType t) { onBuy1(w, t); })))
    three->setTitleText("Buy x 3");
  // Row 0 is a valid filling until the opener names its booster.
  setInitInfo(0);

  // Only the height starts at zero, so the card unfolds vertically at full width.
  m_pPanel->setScaleY(0);
  m_pPanel->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(0.3f, 1.0f), 1.0f));
  return true;
}

// Moves the panel against the layer: with p = (100, 200) it sits 100 left of and 200 below the
// design centre inside the layer, which cancels the offset. The panel check covers a call before
// init has made it.
void BuyItemLayer::setPosition(const eng::Vec2& p) {
  eng::Layer::setPosition(p);
  // The layout fills the design area; shifted by the button's offset it
  // would stand half off the screen.
  if (m_pPanel) m_pPanel->setPosition(VIRT_WIDTH / 2.0f - p.x, VIRT_HEIGHT / 2.0f - p.y);
}

int BuyItemLayer::priceOf(int booster, int count) {
  booster = std::clamp(booster, 0, BOOSTER_COUNT - 1);
  int p = g_BoosterInfos[booster].nPrice;
  // Three at once take 2 coins off each piece: at p = 10 one costs 10 and three cost 24 instead of
  // 30. A row's price must stay above 2, or the triple would cost nothing or less.
  return count == 3 ? 3 * (p - 2) : p * count;
}

void BuyItemLayer::setInitInfo(int booster) {
  m_nBooster = std::clamp(booster, 0, BOOSTER_COUNT - 1);
  char text[16];
  if (auto* one = m_pRoot ? eng::ui::Widget::findByName<eng::ui::Text>(m_pRoot, "lblBuyPrice") : nullptr) {
    std::snprintf(text, sizeof text, "%d", priceOf(m_nBooster, 1));
    one->setString(text);
    one->enableOutline(dialog_frame::GOLD_TEXT_OUTLINE, dialog_frame::GOLD_TEXT_OUTLINE_WIDTH);
  }
  if (auto* three = m_pRoot ? eng::ui::Widget::findByName<eng::ui::Text>(m_pRoot, "lblBuyPrice1") : nullptr) {
    std::snprintf(text, sizeof text, "%d", priceOf(m_nBooster, 3));
    three->setString(text);
    three->enableOutline(dialog_frame::GOLD_TEXT_OUTLINE, dialog_frame::GOLD_TEXT_OUTLINE_WIDTH);
  }
  // What the booster does, in one line.
  static const char* const kWhatItDoes[BOOSTER_COUNT] = {
      "Hammer: breaks the piece you tap.",
      "Bomb: blasts the 3 x 3 around your tap.",
      "Shovel: clears the row you tap.",
      "Rainbow: wipes out the colour you tap.",
      "Moves +5: five more moves at once.",
  };
  if (auto* info = m_pRoot ? eng::ui::Widget::findByName<eng::ui::Text>(m_pRoot, "lblBoosterInfo") : nullptr)
    info->setString(kWhatItDoes[m_nBooster]);
  // The layout has an empty booster slot; it shows the booster on sale.
  if (m_pRoot) {
    // Dropping the previous picture first lets this method run repeatedly, as it does after init,
    // without stacking sprites.
    if (eng::Node* old = m_pRoot->getChildByName("boosterPicture")) old->removeFromParent();
    if (auto picture = eng::Sprite::create(g_BoosterInfos[m_nBooster].strImage)) {
      picture->setName("boosterPicture");
      picture->setScale(0.6f);
      picture->setPosition(VIRT_WIDTH / 2.0f, 665);
      m_pRoot->addChild(picture, 5);
    }
  }
}

void BuyItemLayer::updateCoin() {
  if (m_pTotalCoinLabel) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", g_nCoin);
    m_pTotalCoinLabel->setString(text);
  }
  // Runs even when the layout has no coin label, since the map's counter depends on it too.
  if (g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
}

void BuyItemLayer::buy(eng::ui::Widget*, TouchEventType type, int count) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  playClick();
  int price = priceOf(m_nBooster, count);
  // Too few coins leave this dialog open and nothing changed, so the player can tap again after
  // earning some.
  if (g_nCoin < price) {
    OnBuyCoin(this, eng::Vec2(-getPositionX(), -getPositionY()));
    return;
  }
  g_nCoin -= price;
  updateCoin();
  g_BoosterInfos[m_nBooster].nCount += count;
  // The inner scope keeps the batch alive across both saves and ends it before the screen is
  // refreshed.
  if (g_App) {
    // Paid coins and bought boosters reach the disk together or not at all.
    eng::SettingsStore::Batch purchase(g_App->settings());
    g_App->saveSettingForBooster();
    g_App->saveSettingForCoin();
  }
  if (getParent() && getParent()->getTag() == TAG_GAME_SCREEN && g_DialogHosts.game.updateBooster)
    g_DialogHosts.game.updateBooster();
  // The null sender avoids a second click sound.
  onClose(nullptr, TouchEventType::Ended);
}

void BuyItemLayer::onBuy(eng::ui::Widget* sender, TouchEventType type) { buy(sender, type, 1); }
void BuyItemLayer::onBuy1(eng::ui::Widget* sender, TouchEventType type) { buy(sender, type, 3); }

void BuyItemLayer::onClose(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  m_pPanel->runAction(eng::Sequence::create(eng::EaseElasticIn::create(eng::ScaleTo::create(0.3f, 0.0f), 1.0f),
                                            eng::CallFunc::create([this] { closeDlg(); })));
}

void BuyItemLayer::closeDlg() {
  // Removal may release the last reference held by the parent; this one keeps the object alive
  // until the method returns.
  eng::Ref<BuyItemLayer> keep(this);
  removeFromParent(true);
}

void BuyItemLayer::onEmpty(eng::Node*) {}
