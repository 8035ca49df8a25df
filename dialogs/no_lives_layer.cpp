// Out-of-lives dialog: the wait for the next life and the refill for coins.
#include "dialogs/no_lives_layer.hpp"

#include <string>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/lives.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"

using namespace dialog_frame;

namespace {
// Runs the life countdown on screen and leaves as soon as a level can be started. updateInfo() is
// called once from init() and then every second; it advances the shared timers, refreshes both
// labels and closes the dialog when canStartLevel() turns true. onRefill() is the paid shortcut:
// it fills the lives and closes, or opens the coin dialog when coins are short. These paths and
// the close button meet in onClose(), where m_bLeaving lets only the first one through.
eng::Label* addText(eng::Node* parent, const std::string& text, float x, float y, float size) {
  auto label = eng::Label::createWithTTF(text, FONT_PATH1, size);
  if (!label) return nullptr;
  label->setTextColor(DIALOG_INK);
  label->setPosition(x, y);
  parent->addChild(label, 1);
  return label.get();
}
}  // namespace

eng::Ref<NoLivesLayer> NoLivesLayer::create() { return eng::createInit<NoLivesLayer>(); }

bool NoLivesLayer::init() {
  if (!eng::Layer::init()) return false;
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  addTouchBlocker(m_pPanel, 0);
  const std::string dialog = "Glacey_res/pic/ui/dialog/";
  addCodeCard(m_pPanel, "No Lives");
  if (auto heart = addSpriteTo(m_pPanel, dialog + "heart_disable.png", 324, 730, 1.2f, 1.2f, 1)) {
    if (auto zero = eng::Label::createWithTTF("0", FONT_PATH1, 30)) {
      // Placed in the heart's own coordinates, so the digit follows the heart's position and its
      // 1.2 scale.
      zero->setPosition(heart->getContentSize().width / 2, heart->getContentSize().height / 2 + 2);
      heart->addChild(zero);
    }
  }
  // Empty until updateInfo() fills it. The panel owns the label; the field is a plain pointer, may
  // be null, and is valid only while the label stays on the panel.
  m_pWaitLabel = addText(m_pPanel, "", 324, 655, 34);
  addText(m_pPanel, "Full lives now:", 324, 600, 28);

  if (auto refill = eng::ui::Button::create(dialog + "button_spin.png")) {
    refill->setPosition(324, 525);
    refill->setScale(0.85f);
    refill->setTitleFontName(FONT_PATH1);
    refill->setTitleFontSize(36);
    // The trailing spaces push the centred words to the left and leave room for the coin icon near
    // the right edge.
    refill->setTitleText("Refill  " + std::to_string(LIFE_REFILL_PRICE) + "    ");
    refill->addClickEventListener([this](eng::ui::Widget* w) { onRefill(w); });
    const eng::Size size = refill->getContentSize();
    // A child of the button, so the coin moves and scales with it.
    addSpriteTo(refill.get(), "Glacey_res/pic/ui/widgets/coins.png", size.width - 52, size.height / 2, 0.5f, 0.5f, 1);
    m_pPanel->addChild(refill, 1);
  }
  m_pCoinLabel = addText(m_pPanel, "", 324, 462, 24);

  if (auto close = GrowButton::buttonWithSpriteFileName(dialog + "button_close.png", dialog + "button_close_down.png",
                                                        this, [this](eng::Ref<eng::Node> s) { onClose(s.get()); })) {
    close->setPosition(584, 845);
    close->setScale(1.14f);
    m_pPanel->addChild(close, 2);
  }
  // Fills the labels now, since the first timed call comes only after a second.
  updateInfo(0);
  // onClose() stops the timer by this same key, so the two strings must match.
  schedule([this](float dt) { updateInfo(dt); }, 1.0f, "updateInfo");

  m_pPanel->setPosition(0, VIRT_HEIGHT);
  m_pPanel->runAction(slideIn());
  return true;
}

// The frame time is ignored: the timers work from the clock, so a late or missed call loses no
// seconds. They are advanced before the labels and the life check read them.
void NoLivesLayer::updateInfo(float) {
  advanceLifeTimers(dialogNow());
  if (m_pWaitLabel) m_pWaitLabel->setString("Next life in " + formatWait(secondsToNextLife()));
  if (m_pCoinLabel) m_pCoinLabel->setString("You have " + std::to_string(g_nCoin) + " coins");
  // Catches a life from the countdown as well as one gained elsewhere, such as unlimited lives
  // starting. The null sender keeps this closing silent.
  if (canStartLevel()) onClose(nullptr);
}

void NoLivesLayer::onRefill(eng::Node* sender) {
  if (m_bLeaving) return;
  if (sender) playClick();
  if (!buyLifeRefill()) {
    // The dialog stays open beneath the coin dialog with m_bLeaving still false, so Refill can be
    // pressed again afterwards.
    OnBuyCoin(this, eng::Vec2(0, 0));
    return;
  }
  if (g_App) g_App->playEff(EFF_PAY_COIN, -1);
  // By now the coins and lives have changed, so the map picks up the new values.
  if (g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
  onClose(nullptr);
}

void NoLivesLayer::onClose(eng::Node* sender) {
  if (m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  // Stops the updates for the time of the slide, when the dialog is already on its way out.
  unschedule("updateInfo");
  m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] { closeDlg(); })));
}

void NoLivesLayer::closeDlg() {
  // Keeps the layer alive until the method returns, as removal may release the last other
  // reference.
  eng::Ref<NoLivesLayer> keep(this);
  removeFromParent(true);
}
