// Rate dialog: later / rate / no, and the rule for asking again.
#include "dialogs/rate_layer.hpp"

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/gg_bridge.hpp"
#include "app/player_state.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_frame.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/settings_store.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

// Decides when the rating question is due and runs the sliding dialog that asks it.
// rateDialogDue() reads the stored answer and its time, which touchEvent() writes, so a choice
// made here drives the later decision. With no answer stored it returns false; after "rate" it
// returns true from 604800 seconds (7 days) on, after "no" from 1209600 (14 days), and before that
// it hands back `current`. A tap goes through touchEvent() to close_dialog(), whose slide ends in
// remove_layer().
bool rateDialogDue(eng::SettingsStore& store, long now, bool current) {
  int flag = store.getInt("Rate_flag", 0);
  if (flag < 1) return false;
  long elapsed = now - store.getInt("Rate_time", 0);
  if (flag == RATE_ANSWER_RATED && elapsed > 604799) return true;
  if (flag == RATE_ANSWER_NO && elapsed > 1209599) return true;
  return current;
}

eng::Ref<RateLayer> RateLayer::create() { return eng::createInit<RateLayer>(); }

bool RateLayer::init() {
  if (!eng::Layer::init()) return false;
  g_bRate_Start = false;
  m_sizeVisible = eng::Size(VIRT_WIDTH, VIRT_HEIGHT);
  if (auto* director = eng::Director::current()) {
    m_sizeVisible = director->getVisibleSize();
    m_ptOrigin = director->getVisibleOrigin();
  }
  // The level complete dialog hides its panel (and with it its touch
  // blocker) under this one, so this dialog swallows touches itself.
  addTouchBlocker(this, 0);
  Layout layout = addLayout(this, "RateUi.json", 101);
  if (!layout) return false;
  m_pRoot = layout.root;
  // Stretches the layout from its design size to the visible area; with no director both factors
  // are 1.
  m_pRoot->setScale(m_sizeVisible.width / VIRT_WIDTH, m_sizeVisible.height / VIRT_HEIGHT);
  m_pRoot->setPosition(-VIRT_WIDTH, 0);
  m_pRoot->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.4f, eng::Vec2(0, 0))));

  eng::Node* box = m_pRoot->getChildByTag(RATE_TAG_PANEL);
  if (!box) {
    reportProblem(layout.file + ": no child with tag 1 holding the buttons");
    return true;
  }
  auto button = [&](int tag) -> eng::ui::Widget* {
    auto* w = dynamic_cast<eng::ui::Widget*>(box->getChildByTag(tag));
    if (!w) {
      reportProblem(layout.file + ": no button with tag " + std::to_string(tag));
      return nullptr;
    }
    // The three buttons share one handler, which tells them apart by comparing the sender with the
    // stored pointers.
    w->addTouchEventListener([this](eng::ui::Widget* s, TouchEventType t) { touchEvent(s, t); });
    return w;
  };
  m_pLaterButton = button(RATE_TAG_LATER);
  m_pRateButton = button(RATE_TAG_RATE);
  m_pNoButton = button(RATE_TAG_NO);
  return true;
}

void RateLayer::touchEvent(eng::ui::Widget* sender, TouchEventType type) {
  // A missing button leaves its member null, so a null sender must be refused here or it would
  // match that member. m_bLeaving blocks a second answer during the slide.
  if (type != TouchEventType::Ended || m_bLeaving || !sender) return;
  // Stays 0 for "later": nothing is stored, and an earlier answer keeps its time.
  int answer = 0;
  if (sender == m_pRateButton)
    answer = RATE_ANSWER_RATED;
  else if (sender == m_pNoButton)
    answer = RATE_ANSWER_NO;
  else if (sender != m_pLaterButton)
    return;
  playClick();
  if (answer != 0 && g_App) {
    auto& store = g_App->settings();
    store.setInt("Rate_time", static_cast<int>(dialogNow()));
    store.setInt("Rate_flag", answer);
    store.flush();
  }
  close_dialog();
  if (answer == RATE_ANSWER_RATED) GGBridge::rateApp();
}

void RateLayer::close_dialog() {
  if (m_bLeaving || !m_pRoot) return;
  // Set before the slide starts, so remove_layer() is queued only once.
  m_bLeaving = true;
  m_pRoot->runAction(eng::Sequence::create(
      eng::EaseBackInOut::create(eng::MoveTo::create(0.3f, eng::Vec2(-VIRT_WIDTH, m_ptOrigin.y))),
      eng::CallFunc::create([this] { remove_layer(); })));
}

void RateLayer::remove_layer() {
  // The parent must be asked before removeFromParent(), as the layer has no parent afterwards.
  if (eng::Node* parent = getParent())
    if (eng::Node* panel = parent->getChildByName("CompleteLayer")) panel->setVisible(true);
  if (!m_pRoot) return;
  m_pRoot = nullptr;
  // Holds the layer until this method returns, even if the parent had the last handle.
  eng::Ref<RateLayer> keep(this);
  removeFromParent(true);
}
