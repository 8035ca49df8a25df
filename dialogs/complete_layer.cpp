// Level complete dialog: records the win, counts the score, shows the stars,
// then offers Next and Replay; the rate prompt when it is due.
#include "dialogs/complete_layer.hpp"

#include <algorithm>
#include <cstdio>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/helpers.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/rate_layer.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/skeleton_animation.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/text.hpp"

using namespace dialog_frame;

namespace {
// Turns a finished level into stored progress and a timed show. While init builds the card it
// already records stars, best score and coins, so the animations only display a settled result.
// The queued chain starts the score counter, then the stars, then grows the two buttons, whose
// handlers leave through goTo. Progress sits in global arrays indexed by g_nLevelIndex, which must
// be range-checked before use.
const char* const kScoreTimer = "updateInfos";
const char* const kPanelName = "CompleteLayer";

bool inLevelRange(int level) { return level >= 0 && level < LEVEL_SLOTS; }
}  // namespace

eng::Ref<CompleteLayer> CompleteLayer::create() {
  LevelResult result;
  // Without a game screen hook the dialog shows a default-constructed result.
  if (g_DialogHosts.game.levelResult) result = g_DialogHosts.game.levelResult();
  return create(result);
}

eng::Ref<CompleteLayer> CompleteLayer::create(const LevelResult& result) {
  return eng::createInit<CompleteLayer>(result);
}

bool CompleteLayer::init(const LevelResult& result) {
  if (!eng::Layer::init()) return false;
  m_result = result;
  // starProc uses the star number as an index into the three positions in m_ptStars, so it may not
  // exceed 3.
  m_result.stars = std::clamp(m_result.stars, 0, 3);
  m_nStarsShown = 0;

  // Scaled about the screen centre.
  setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  setPosition(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
  setScale(1.1f);
  addVeil(this, -10);
  m_pPanel = addPanel(this, 0, kPanelName);
  if (!m_pPanel) return false;
  m_pPanel->setContentSize(eng::Size(VIRT_WIDTH, VIRT_HEIGHT));
  m_pPanel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  m_pPanel->setPosition(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "Success_New.json");
  if (!layout) return false;

  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", g_nLevelIndex);
    title->setString(text);
  }
  if (auto* title1 = outlinedTitle(layout, "LabelTitle_1", 5)) title1->setPositionY(title1->getPositionY() + 5);
  m_pScoreLabel = outlinedTitle(layout, "LabelScore", 5, eng::Color4B(0, 0, 255, 255));
  if (m_pScoreLabel) m_pScoreLabel->setString("0");

  // The layout's character only marks a place. The animated hero is a child of the layer, not of
  // the panel, so it neither grows nor hides with the panel.
  if (auto* character = layout.node("character")) {
    character->setVisible(false);
    if (auto hero = eng::SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas")) {
      hero->setAnimation(0, "fastjump", true);
      hero->setPosition(character->getPosition() + eng::Vec2(0, -100));
      addChild(hero, 2);
    }
  }

  eng::ui::Widget* next = wire(layout, "buttonNext", [this](eng::ui::Widget* w, eng::ui::TouchEventType t) {
    onNext(w, t);
  });
  eng::ui::Widget* replay = wire(layout, "buttonReplay", [this](eng::ui::Widget* w, eng::ui::TouchEventType t) {
    onReplay(w, t);
  });
  if (next) next->setScale(0);
  if (replay) replay->setScale(0);

  // The layout is local to init, so the positions are copied for starProc, which runs later.
  const char* starNames[3] = {"star1", "star2", "star3"};
  for (int i = 0; i < 3; ++i)
    if (auto* star = layout.node(starNames[i])) m_ptStars[i] = star->getPosition();

  auto growButtons = [next, replay] {
    for (eng::Node* button : {static_cast<eng::Node*>(next), static_cast<eng::Node*>(replay)})
      if (button) button->runAction(eng::EaseElasticInOut::create(eng::ScaleTo::create(0.8f, 1.0f), 1.0f));
  };
  m_pPanel->setScale(0);
  // Timeline from opening: the score starts at 0.5 s, the stars at 1.5 s and the buttons at 2.0 s,
  // fully grown at 2.8 s. The advert step comes at 3.1 s, after the buttons have settled. The
  // score's ten ticks of 0.1 s fill the one-second wait before the stars.
  m_pPanel->runAction(eng::Sequence::create(
      eng::EaseElasticInOut::create(eng::ScaleTo::create(0.5f, 1.0f), 1.0f),
      eng::CallFunc::create([this] { startUpdate(); }), eng::DelayTime::create(1.0f),
      eng::CallFunc::create([this] { starProc(); }), eng::DelayTime::create(0.5f), eng::CallFunc::create(growButtons),
      eng::DelayTime::create(1.1f), eng::CallFunc::create([] {
        if (g_nLevelIndex > 20) AdsControl::delayFullAds(0, 0);
      })));

  if (g_App) g_App->playBGM(BGM_COMPLETE, false);

  // Must run before the coin label is filled, because it sets m_nCoinsPaid; a win without new
  // stars hides the label and its jewel.
  recordResult();
  auto* jewel = layout.node("JewelImage");
  auto* number = layout.find<eng::ui::Text>("ScoreNumber");
  if (m_nCoinsPaid < 1) {
    if (jewel) jewel->setVisible(false);
    if (number) number->setVisible(false);
  } else if (number) {
    if (auto* label = outlinedTitle(layout, "ScoreNumber", 5)) {
      char text[16];
      std::snprintf(text, sizeof text, "x %d", m_nCoinsPaid);
      label->setString(text);
    }
  }

  // A first-time win with level index 30 forces the rate prompt; otherwise the stored settings and
  // the clock decide.
  if (g_nLevelIndex == 30 && m_result.newGame)
    g_bRate_Start = true;
  else
    is_init_rate_dialog();
  if (g_bRate_Start) scheduleOnce([this](float) { init_rate_dialog(); }, 1.6f, "init_rate_dialog");
  return true;
}

// Pays only for improvement: going from 1 star to 3 stores 3 and pays 2 coins, while 2 stars after
// an earlier 3 give max(0, -1) = 0. The best score is compared separately, so it can rise without
// a new star. A level outside the arrays stores and pays nothing.
void CompleteLayer::recordResult() {
  if (!inLevelRange(g_nLevelIndex)) return;
  int previous = std::clamp(g_nLevelStars[g_nLevelIndex], 0, 3);
  if (m_result.stars > previous) g_nLevelStars[g_nLevelIndex] = m_result.stars;
  if (m_result.score > g_nHighScore[g_nLevelIndex]) g_nHighScore[g_nLevelIndex] = m_result.score;
  // The coins for new stars go into the same save as the stars: saved stars
  // never pay again, so coins left for a later save could be lost for good.
  m_nCoinsPaid = std::max(0, m_result.stars - previous);
  g_nCoin += m_nCoinsPaid;
  // Each new star also fills the star box, in the same save as the stars,
  // so a replay for the same stars adds nothing.
  g_nStarCount += m_nCoinsPaid;
  if (g_App) g_App->saveSetting();
}

void CompleteLayer::startUpdate() {
  m_fShownScore = 0;
  // A score of 12345 climbs by 1234.5 per tick and is reached after ten ticks.
  m_fScoreStep = m_result.score / 10.0f;
  schedule([this](float dt) { updateInfos(dt); }, 0.1f, eng::Node::kRepeatForever, 0, kScoreTimer);
}

void CompleteLayer::updateInfos(float) {
  // The cap matters because the timer repeats for ever: after the tenth tick it keeps writing the
  // final score until onNext stops it.
  m_fShownScore = std::min(m_fShownScore + m_fScoreStep, static_cast<float>(m_result.score));
  if (m_pScoreLabel) m_pScoreLabel->setString(getCommaStr(static_cast<int>(m_fShownScore)));
}

// Shows one star per call and queues the next call 0.07 s later. With 2 stars, calls 0 and 1 add
// pictures, and call 2 only moves the counter past the total, so that a further call returns at
// once.
void CompleteLayer::starProc() {
  int a = m_nStarsShown;
  if (a > m_result.stars) return;
  if (a == m_result.stars) {
    m_nStarsShown = a + 1;
    return;
  }
  char path[64];
  std::snprintf(path, sizeof path, "Glacey_res/pic/ui/dialog/star0%d.png", a);
  auto star = eng::Sprite::create(getResPath(path));
  // Runs on the new star, or on the panel when the picture fails to load.
  auto next = eng::Sequence::create(eng::DelayTime::create(0.07f), eng::CallFunc::create([this] { starProc(); }));
  if (!star) {
    // No picture: the sequence still advances.
    m_pPanel->runAction(next);
    m_nStarsShown += 1;
    return;
  }
  star->setPosition(m_ptStars[a]);
  star->setScale(0);
  m_pPanel->addChild(star, 3);
  star->runAction(next);
  // Pops to full size and settles at half within 0.3 s, so the next star starts before this one is
  // finished.
  star->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.0f), eng::ScaleTo::create(0.15f, 0.5f)));
  for (int i = 0; i < 10; ++i) {
    auto sparkle = eng::Sprite::create(getResPath("Glacey_res/pic/effect/row_col_effect_piece.png"));
    if (!sparkle) break;
    float x = randomBelow(128) * 1.2f + 25.6f;
    float y = randomBelow(128) * 1.2f + 25.6f;
    sparkle->setPosition(x, y);
    sparkle->setRotation(static_cast<float>(randomBelow(360)));
    sparkle->setScale(0);
    // A random pause for each sparkle keeps the ten from blinking in step; a pause of 0.4 s gives
    // a cycle of 1.6 s.
    float pause = 0.4f + randomBelow(100) / 100.0f;
    sparkle->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(pause), eng::ScaleTo::create(0.5f, 1.0f),
                              eng::ScaleTo::create(0.5f, 0.0f), eng::DelayTime::create(0.2f))));
    star->addChild(sparkle, 10);
  }
  m_nStarsShown += 1;
}

void CompleteLayer::is_init_rate_dialog() {
  if (!g_App) return;
  g_bRate_Start = rateDialogDue(g_App->settings(), dialogNow(), g_bRate_Start);
}

void CompleteLayer::init_rate_dialog() {
  // The prompt is added to the layer rather than the panel, so hiding the panel leaves it visible.
  if (auto* panel = getChildByName(kPanelName)) panel->setVisible(false);
  if (auto rate = RateLayer::create()) addChild(rate, 35);
}

void CompleteLayer::goTo(int destination, eng::ui::Widget* sender) {
  if (m_bLeaving) return;
  // The flag is set only when goToLoading reports success, but the tapped button is disabled
  // either way.
  if (goToLoading(destination)) m_bLeaving = true;
  // A second tap during the fade must start nothing twice.
  if (sender) sender->setEnabled(false);
}

void CompleteLayer::onNext(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Ended) return;
  if (m_bLeaving) return;
  if (sender) sender->setEnabled(false);
  // Stops the score counter from updating its label while the screen changes.
  unschedule(kScoreTimer);
  goTo(dialog_dest::MAP_NEXT, sender);
}

void CompleteLayer::onReplay(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Ended) return;
  goTo(dialog_dest::GAME, sender);
}

void CompleteLayer::onEmpty(eng::Node*) {}
