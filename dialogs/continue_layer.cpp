// Continue dialog: pay CONTINUE_PRICE coins for five more moves, or give up.
#include "dialogs/continue_layer.hpp"

#include <algorithm>
#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/text.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

// Sells five more moves or ends the level, with both outcomes passing through onClose(). init()
// builds the panel and starts a repeating coin counter; the buttons then lead to onContinue(),
// onBuy() or onClose(). onClose() reads m_bFailOnClose to pick the add5Moves or the showFailed
// slot, and calls it only after the panel has slid away. The three handlers share m_bLeaving, so
// touches do nothing once an ending has begun.
eng::Ref<ContinueLayer> ContinueLayer::create() { return eng::createInit<ContinueLayer>(); }

bool ContinueLayer::init() {
  if (!eng::Layer::init()) return false;
  setTag(TAG_CONTINUE_DIALOG);
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  m_bFailOnClose = 1;
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "Continue.json");
  if (!layout) return false;

  showMissingGoals(layout);
  wire(layout, "buttonClose", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  auto* cont = wire(layout, "buttonContinue", [this](eng::ui::Widget* w, TouchEventType t) { onContinue(w, t); });
  auto* add = wire(layout, "buttonAddCoin", [this](eng::ui::Widget* w, TouchEventType t) { onBuy(w, t); });

  char text[16];
  std::snprintf(text, sizeof text, "%d", g_nCoin);
  if (auto label = eng::Label::createWithTTF(text, FONT_PATH1, 32)) {
    label->setTextColor(eng::Color4B(2, 147, 200, 255));
    label->setScaleX(0.8f);
    if (add) label->setPosition(add->getPosition() + eng::Vec2(0, 5));
    m_pPanel->addChild(label, 2);
    m_pCoinLabel = label.get();
  }
  if (cont) {
    if (auto coin = eng::Sprite::create(getResPath("Glacey_res/pic/ui/widgets/coins.png"))) {
      coin->setScale(0.6f);
      // Right of the layout's price text when it reaches past the usual spot.
      float x = 210;
      // The coin goes 3 units plus half its drawn width (0.6 / 2 = 0.3) past the text. A text
      // ending at 200 and a coin 50 wide give 200 + 3 + 15 = 218, which beats 210.
      for (auto& child : cont->getChildren())
        if (dynamic_cast<eng::ui::Text*>(child.get())) {
          eng::Rect box = child->getBoundingBox();
          x = std::max(x, box.getMaxX() + 3 + coin->getContentSize().width * 0.3f);
        }
      coin->setPosition(x, 60);
      cont->addChild(coin);
    }
  }

  m_fShownCoins = static_cast<float>(g_nCoin);
  m_fCoinStep = 0;
  schedule([this](float dt) { updateCoin(dt); }, 0.05f, "updateCoin");

  m_pPanel->setPosition(0, VIRT_HEIGHT);
  m_pPanel->runAction(slideIn());
  return true;
}

void ContinueLayer::onContinue(eng::ui::Widget*, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  playClick();
  if (g_nCoin >= CONTINUE_PRICE) {
    g_nCoin -= CONTINUE_PRICE;
    // Spent coins are stored at once, like every other purchase.
    if (g_App) g_App->saveSettingForCoin();
    m_bFailOnClose = 0;
    startUpdate();
    // The null sender avoids a second click sound. m_bFailOnClose must already be 0 here, because
    // onClose() reads it at once.
    onClose(nullptr, TouchEventType::Ended);
  } else {
    OnBuyCoin(this, eng::Vec2(0, 0));
  }
}

void ContinueLayer::onBuy(eng::ui::Widget*, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  playClick();
  OnBuyCoin(this, eng::Vec2(0, 0));
}

void ContinueLayer::onClose(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  if (m_bFailOnClose == 0) {
    m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] {
      if (g_DialogHosts.game.add5Moves) g_DialogHosts.game.add5Moves();
      closeDlg();
    })));
  } else {
    // Giving up takes 0.5 + 0.3 + 0.5 = 1.3 s before the failed dialog is asked for. closeDlg()
    // runs last in both endings because it may release this object.
    m_pPanel->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), slideOut(), eng::DelayTime::create(0.5f),
                                              eng::CallFunc::create([this] {
                                                if (g_DialogHosts.game.showFailed) g_DialogHosts.game.showFailed(1);
                                                closeDlg();
                                              })));
  }
}

// Call this after g_nCoin changes, or the step stays as it was. With 30 shown and 21 left the step
// is (21 - 30) / 20 = -0.45 a tick.
void ContinueLayer::startUpdate() { m_fCoinStep = (g_nCoin - m_fShownCoins) / 20.0f; }

void ContinueLayer::updateCoin(float) {
  m_fShownCoins += m_fCoinStep;
  // The sign of the step tells which side lies past the goal, so rounding errors cannot carry the
  // counter beyond g_nCoin. An exact hit is settled one tick later, when the next step overshoots.
  if ((m_fCoinStep > 0 && m_fShownCoins > g_nCoin) || (m_fCoinStep < 0 && m_fShownCoins < g_nCoin)) {
    m_fShownCoins = static_cast<float>(g_nCoin);
    m_fCoinStep = 0;
  }
  if (m_pCoinLabel) m_pCoinLabel->setString(getCommaStr(static_cast<int>(m_fShownCoins + 0.5f)));
}

void ContinueLayer::closeDlg() {
  // Keeps the object alive until this method returns, since the parent may hold the last
  // reference.
  eng::Ref<ContinueLayer> keep(this);
  removeFromParent(true);
}

void ContinueLayer::onEmpty(eng::Node*) {}
