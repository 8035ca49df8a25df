// The lesson overlay: bubble, picture, sentence, pointing hand, Skip.
#include "game/lesson_overlay.hpp"

#include <algorithm>

#include "app/game_constants.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/touch.hpp"
#include "game/game_ui.hpp"
#include "game/lessons.hpp"
#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

namespace {

constexpr float BUBBLE_SCALE = 1.2f;
constexpr float PICTURE_SIZE = 96.0f;
constexpr float SKIP_RADIUS = 50.0f;
// Where the bubble sits: over the booster bar, or over the goal panel.
constexpr float LOW_BUBBLE_Y = 250.0f;
constexpr float HIGH_BUBBLE_Y = VIRT_HEIGHT - 215.0f;

const char* pictureOf(const Lesson& l) {
  if (l.picture && *l.picture) return l.picture;
  if (l.target == LessonTarget::Booster && !l.types.empty()) return g_BoosterInfos[l.types[0]].strImage;
  if (!l.types.empty() && l.types[0] > 0 && l.types[0] < CANDY_TYPE_COUNT) return g_CandyInfos[l.types[0]].strImage;
  return "";
}

// On the board a striped candy or a cross is its colour's picture with its
// band laid over it (pieces::specialBand); the lesson's picture
// must show the band too.
void addSpecialMarks(eng::Sprite* picture, const Lesson& l) {
  if (l.picture && *l.picture) return;
  if (l.target == LessonTarget::Booster || l.types.empty() || !isStripedType(l.types[0])) return;
  const eng::Size size = picture->getContentSize();
  auto band = pieces::specialBand(specialVariant(l.types[0]));
  band->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
  picture->addChild(band, 1);
}

}  // namespace

eng::Ref<LessonOverlay> LessonOverlay::create(std::vector<LessonStep> steps,
                                              std::function<void(const Lesson&)> onShown) {
  return eng::createInit<LessonOverlay>(std::move(steps), std::move(onShown));
}

bool LessonOverlay::init(std::vector<LessonStep> steps, std::function<void(const Lesson&)> onShown) {
  if (!eng::Layer::init() || steps.empty()) return false;
  m_steps = std::move(steps);
  m_onShown = std::move(onShown);
  setTouchMode(eng::TouchMode::OneByOne);
  setSwallowsTouches(true);
  setTouchEnabled(true);

  next();
  return true;
}

void LessonOverlay::next() {
  ++m_index;
  if (m_index >= static_cast<int>(m_steps.size())) {
    removeFromParent(true);
    return;
  }
  show();
}

void LessonOverlay::skip() {
  // The lessons not yet seen count as shown: Skip means "I know".
  for (int i = m_index + 1; i < static_cast<int>(m_steps.size()); ++i)
    if (m_onShown) m_onShown(*m_steps[i].lesson);
  m_index = static_cast<int>(m_steps.size());
  removeFromParent(true);
}

void LessonOverlay::moveMade() {
  if (m_index >= 0 && m_index < static_cast<int>(m_steps.size()) &&
      m_steps[m_index].lesson->target == LessonTarget::Swap)
    next();
}

void LessonOverlay::show() {
  if (m_content) m_content->removeFromParent(true);
  const LessonStep& step = m_steps[m_index];
  const Lesson& lesson = *step.lesson;
  if (m_onShown) m_onShown(lesson);

  auto content = eng::Node::create();
  addChild(content, 1);
  m_content = content.get();
  const bool swap = lesson.target == LessonTarget::Swap;
  // A swap lesson leaves the board bright: the player is to play on it.
  if (!swap) content->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150), VIRT_WIDTH, VIRT_HEIGHT), 0);

  // The bubble goes to the half of the screen away from what the hand points at.
  const bool low = !step.pointed || step.at.y > VIRT_HEIGHT * 0.5f;
  const Vec2 centre(VIRT_WIDTH * 0.5f, low ? LOW_BUBBLE_Y : HIGH_BUBBLE_Y);
  auto bubble = game_ui::sprite("Glacey_res/pic/ui/dialog/helpstr_back.png");
  bubble->setScale(BUBBLE_SCALE);
  bubble->setPosition(centre);
  content->addChild(bubble, 1);

  auto picture = game_ui::sprite(pictureOf(lesson));
  const eng::Size size = picture->getContentSize();
  const float longest = std::max(size.width, size.height);
  if (longest > 0) picture->setScale(PICTURE_SIZE / longest);
  picture->setPosition(centre + Vec2(-215, 10));
  content->addChild(picture, 2);
  addSpecialMarks(picture.get(), lesson);

  auto text = game_ui::outlinedLabel(lesson.sentence, 26, 0);
  text->setTextColor(eng::Color4B(40, 60, 110, 255));
  text->setDimensions(eng::Size(390, 110));
  text->setAlignment(eng::TextHAlignment::Left, eng::TextVAlignment::Center);
  text->setPosition(centre + Vec2(45, 24));
  content->addChild(text, 2);

  // Pink letters, white edge: white letters with a thin pink edge vanish on
  // the white bubble (the edge also keeps the descenders whole).
  const eng::Color4B white(255, 255, 255, 255);
  auto hint = game_ui::outlinedLabel(swap ? "Make this swap" : "Tap to go on", 24, 2, white);
  hint->setTextColor(game_ui::OUTLINE);
  hint->setPosition(centre + Vec2(45, -52));
  content->addChild(hint, 2);
  m_skipAt = centre + Vec2(235, -52);
  auto skip = game_ui::outlinedLabel("Skip", 30, 2, white);
  skip->setTextColor(game_ui::OUTLINE);
  skip->setPosition(m_skipAt);
  content->addChild(skip, 2);

  if (step.pointed) {
    // The fingertip is near the picture's top edge, a third from the left.
    auto hand = game_ui::sprite("Glacey_res/pic/ui/dialog/hand.png");
    hand->setAnchorPoint(Vec2(0.33f, 0.97f));
    hand->setPosition(step.at);
    content->addChild(hand, 3);
    if (swap) {
      hand->runAction(eng::RepeatForever::create(eng::sequence(
          eng::Place::create(step.at), eng::DelayTime::create(0.3f), eng::MoveTo::create(0.7f, step.to),
          eng::DelayTime::create(0.5f))));
    } else {
      hand->runAction(eng::RepeatForever::create(
          eng::sequence(eng::MoveBy::create(0.4f, Vec2(12, -12)), eng::MoveBy::create(0.4f, Vec2(-12, 12)))));
    }
  }
}

bool LessonOverlay::passesToBoard(Vec2 p) const {
  if (m_index < 0 || m_index >= static_cast<int>(m_steps.size())) return true;
  // The swap lesson keeps the board in play: any swap the player makes ends it.
  const LessonStep& step = m_steps[m_index];
  return step.lesson->target == LessonTarget::Swap && step.pointed && !onSkip(p);
}

bool LessonOverlay::onSkip(Vec2 p) const { return (p - m_skipAt).length() <= SKIP_RADIUS; }

bool LessonOverlay::onTouchBegan(eng::Touch* touch) {
  const Vec2 p = convertToNodeSpace(touch->getLocation());
  // Not claimed: the board below gets the touch and its drag.
  return !passesToBoard(p);
}

void LessonOverlay::onTouchEnded(eng::Touch* touch) {
  const Vec2 p = convertToNodeSpace(touch->getLocation());
  if (onSkip(p)) {
    skip();
    return;
  }
  // A swap lesson waits for its swap.
  if (m_steps[m_index].lesson->target != LessonTarget::Swap || !m_steps[m_index].pointed) next();
}
