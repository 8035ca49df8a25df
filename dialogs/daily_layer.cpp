// Daily reward dialog: the nine-day calendar, the claim and the countdown.
#include "dialogs/daily_layer.hpp"

#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "dialogs/daily_rules.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/particle_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_bmfont.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

namespace {
// Builds the calendar, pays a due reward while the dialog is still opening, then counts down to
// the next one. init() relies on g_nDaily_order and g_bbonus_flag having been set beforehand: it
// marks the days from them and claims through claimDailyReward(). The stored claim date gives
// m_nNextRewardTime, which update_time() compares with the clock once a second. Closing runs from
// touchEvent() through close_dialog(), which slides the layout out, to remove_layer().
const char* const kCountdownTimer = "update_time";
}

eng::Ref<DailyLayer> DailyLayer::create() { return eng::createInit<DailyLayer>(); }

// Hours are not wrapped at a day: 3725 gives 01:02:05 and 172800 gives 48:00:00.
std::string DailyLayer::formatCountdown(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

bool DailyLayer::init() {
  if (!eng::Layer::init()) return false;
  m_sizeVisible = eng::Size(VIRT_WIDTH, VIRT_HEIGHT);
  if (auto* director = eng::Director::current()) {
    m_sizeVisible = director->getVisibleSize();
    m_ptOrigin = director->getVisibleOrigin();
  }
  // The layout is the whole dialog: no veil, blocker or panel of its own.
  Layout layout = addLayout(this, "DailyItem.json", 10);
  if (!layout) return false;
  m_pRoot = layout.root;
  m_pRoot->setScale(m_sizeVisible.width / VIRT_WIDTH, m_sizeVisible.height / VIRT_HEIGHT);
  // Starts one design width to the left, so the move below brings the layout in from the side.
  m_pRoot->setPosition(-VIRT_WIDTH, m_ptOrigin.y);

  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) {
    title->setPositionY(title->getPositionY() - 5);
    title->setScaleX(0.8f);
  }
  m_pRoot->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.4f, m_ptOrigin)));
  m_pQuitButton = wire(layout, "buttonQuit", [this](eng::ui::Widget* w, TouchEventType t) { touchEvent(w, t); });

  const bool due = g_bbonus_flag != 0;
  int order = g_nDaily_order;
  if (order < 1 || order > DAILY_DAYS) order = 1;
  for (int i = 1; i <= DAILY_DAYS; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "dayback%d", i);
    eng::Node* day = layout.node(name);
    // Missing days are stored as null too, which keeps day n at index n - 1 for the claim below.
    m_arrDayBacks.push_back(day);
    if (!day) continue;
    // Lets the dimming of a past day reach its children as well as its own picture.
    day->setCascadeOpacityEnabled(true);
    std::snprintf(name, sizeof name, "amount%d", i);
    if (auto* amount = layout.find<eng::ui::Text>(name))
      amount->enableOutline(GOLD_TEXT_OUTLINE, GOLD_TEXT_OUTLINE_WIDTH);
    std::snprintf(name, sizeof name, "flag%d", i);
    eng::Node* flag = layout.node(name);
    // While a reward is due, `order` is the day about to be claimed; otherwise it was the last one
    // claimed. With order 4, a due reward dims days 1 to 3 and highlights 4, while no due reward
    // dims 1 to 4 and highlights 5. After day 9 is claimed no day is highlighted, as there is no
    // tenth.
    bool done = due ? i < order : i <= order;
    bool current = due ? i == order : i == order + 1;
    if (done) {
      day->setOpacity(130);
      if (flag) flag->setVisible(true);
    } else if (current) {
      day->setOpacity(255);
    }
  }

  if (due) {
    long now = dialogNow();
    if (g_App) {
      // A nonzero m_nClaimedDay later tells the closing code that the coin count has changed.
      // Without an app there are no settings to store the claim in, so nothing is granted.
      m_nClaimedDay = claimDailyReward(g_App->settings(), order, now);
      // Claimed: reopening before the next midnight must not pay again.
      g_bbonus_flag = 0;
    }
    // The loop above left this day's flag alone, so it can appear after 0.7 s, swell to 1.2 and
    // settle at 0.7.
    if (eng::Node* day = m_arrDayBacks[order - 1]) {
      char name[16];
      std::snprintf(name, sizeof name, "flag%d", order);
      if (eng::Node* flag = layout.node(name))
        flag->runAction(eng::Sequence::create(eng::DelayTime::create(0.7f), eng::Show::create(),
                                              eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 0.7f)));
      // The dialog stays until the player closes it: the claim is there to see.
      add_particle(day);
    }
  }
  // After a claim too: the layout's own text would read 00:00:00.
  m_nNextRewardTime = (g_App ? g_App->settings().getInt("Daily0", 0) : 0) + 86400L;
  // Fills the counter before the first tick. It also sets m_nSecondsLeft, which decides whether a
  // timer is needed.
  update_time(0);
  if (m_nSecondsLeft > 0) schedule([this](float dt) { update_time(dt); }, 1.0f, kCountdownTimer);
  return true;
}

void DailyLayer::update_time(float) {
  // From the clock, not by counting ticks: the shown time never lags or drifts.
  const long left = m_nNextRewardTime - dialogNow();
  // Clamped while still a long, so the cast to int cannot overflow. A clock set back by several
  // days shows 48:00:00.
  m_nSecondsLeft = left < 0 ? 0 : (left > 2 * 86400 ? 2 * 86400 : static_cast<int>(left));
  if (m_pRoot)
    if (auto* counter = eng::ui::Widget::findByName<eng::ui::TextBMFont>(m_pRoot, "counter"))
      counter->setString(formatCountdown(m_nSecondsLeft));
  if (m_nSecondsLeft <= 0) unschedule(kCountdownTimer);
}

void DailyLayer::touchEvent(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || sender != m_pQuitButton) return;
  if (m_nClaimedDay > 0 || g_bbonus_flag) {
    playClick();
    if (!getParent()) return;
    if (getParent()->getTag() == TAG_LEVEL_MAP && g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
  }
  close_dialog();
}

void DailyLayer::close_dialog() {
  if (m_bLeaving || !m_pRoot) return;
  m_bLeaving = true;
  // The claimed coins show on the map's counter however the dialog leaves.
  if (m_nClaimedDay > 0 && g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
  m_pRoot->runAction(eng::Sequence::create(
      eng::EaseBackInOut::create(eng::MoveTo::create(0.3f, eng::Vec2(-VIRT_WIDTH, m_ptOrigin.y))),
      eng::CallFunc::create([this] { remove_layer(); })));
}

void DailyLayer::remove_layer() {
  if (!m_pRoot) return;
  // Cleared first, so a repeated call returns early and close_dialog() has nothing left to move.
  m_pRoot = nullptr;
  eng::Ref<DailyLayer> keep(this);
  removeFromParent(true);
}

void DailyLayer::add_particle(eng::Node* node) {
  if (!node) return;
  auto particle = eng::ParticleSystem::create("Glacey_res/pic_particle/particle_texture_shirion.plist");
  if (!particle) return;
  // The bound of 2^30 keeps the seed within uint32_t.
  particle->setSeed(static_cast<uint32_t>(randomBelow(1L << 30)));
  eng::Size size = node->getContentSize();
  particle->setPosition(size.width / 2, size.height / 2);
  particle->setScale(0.3f);
  particle->setAutoRemoveOnFinish(true);
  node->addChild(particle, 0, 3);
}
