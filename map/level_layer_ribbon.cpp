// LevelLayer geometry: where a level sits on the map, the scroll range and
// gate lock, the current-level marker, and the ribbon that moves segments
// from one end of the map to the other as the player scrolls.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "map/level_layer.hpp"

namespace {
constexpr int kMarkerBobTag = 71;
}

int LevelLayer::gateLevel(int availableLevel) {
  const int gate = ((availableLevel - 1) / 20 + 1) * 20;
  return gate > MAX_LEVEL - 1 ? MAX_LEVEL : gate;
}

int LevelLayer::focusLevel(int levelIndex, int availableLevel) {
  int focus = levelIndex;
  if (focus > MAX_LEVEL || focus < 0) focus = availableLevel;
  // After a first win the map looks at the newly unlocked level.
  if (focus + 1 == availableLevel) focus += 1;
  return focus;
}

bool LevelLayer::lockShown() const { return m_pMapLock && m_pMapLock->isVisible(); }

float LevelLayer::getOffsetForLevel(int level, int* segmentOut, float* xOut) const {
  const int n = m_nLevelsPerCycle;
  const int count = m_arrSegments.count();
  if (xOut) *xOut = VIRT_WIDTH / 2.0f;
  if (n <= 0 || count == 0) {
    if (segmentOut) *segmentOut = 0;
    return 0;
  }
  // The last level of a cycle is the last icon of its cycle, not the top edge
  // of the cycle (level 150, a whole cycle, stands on its own icon).
  const int cycles = level > 0 ? (level - 1) / n : level / n;
  float y = static_cast<float>(cycles) * m_fCycleHeight;
  int r = level - cycles * n;
  if (r <= 0) {
    if (segmentOut) *segmentOut = count - 1;
    return y;
  }
  int c = 0;
  for (int i = 0; i < count; ++i) {
    if (m_arrSegments.get(i)->m_nSegmentIndex == 0) {
      c = i;
      break;
    }
  }
  // One pass over the cycle covers r < n; the bound only guards odd layouts.
  for (int steps = 0; r > 0 && steps < count; ++steps, ++c) {
    if (c >= count) c -= count;
    const BgSegment* s = m_arrSegments.get(c);
    if (s->buttonCount() < r) {
      y += static_cast<float>(static_cast<int>(s->height()));
      r -= s->buttonCount();
    } else {
      const eng::Node* node = s->button(r - 1)->node();
      y += static_cast<float>(static_cast<int>(node->getPositionY()));
      if (xOut) *xOut = node->getPositionX();
      if (segmentOut) *segmentOut = c;
      break;
    }
  }
  return y;
}

void LevelLayer::refresh(bool force) {
  if (!m_pScrollView) return;
  const int gate = gateLevel(g_nAvailableLevelIndex);
  if (m_pMapLock) m_pMapLock->setVisible(gate < MAX_LEVEL);

  const int topY = static_cast<int>(getOffsetForLevel(gate) + m_fBaseHeight);
  m_nTopY = topY;
  m_pScrollView->setInnerContainerSize(eng::Size(VIRT_WIDTH, static_cast<float>(topY + VIRT_HEIGHT / 2)));
  if (m_pMapLock)
    m_pMapLock->setPosition(VIRT_WIDTH / 2.0f, static_cast<float>(topY) + m_pMapLock->getContentSize().height);

  const int focus = focusLevel(g_nLevelIndex, g_nAvailableLevelIndex);
  float t = getOffsetForLevel(focus) + m_fBaseHeight - static_cast<float>(VIRT_HEIGHT / 3);
  // While any of the village under level 1 would show, show it whole: its
  // "Start" sign sits at the very bottom.
  if (t < m_fBaseHeight)
    t = 0;
  else
    t = std::min(t, static_cast<float>(topY - VIRT_HEIGHT / 2));

  const float u = t + m_fRibbonOffset;
  if (m_fCycleHeight > 0 && u > m_fCycleHeight) shiftSegments(static_cast<int>(u / m_fCycleHeight));

  m_pScrollView->setContentOffset(eng::Vec2(0, -t), false);
  for (int i = 0; i < m_arrSegments.count(); ++i) m_arrSegments.get(i)->refresh(force);
}

void LevelLayer::shiftSegments(int cycles) {
  for (int i = 0; i < m_arrSegments.count(); ++i) {
    BgSegment* s = m_arrSegments.get(i);
    s->m_pNode->setPositionY(s->m_pNode->getPositionY() + cycles * m_fCycleHeight);
    s->m_nFirstLevel += cycles * m_nLevelsPerCycle;
  }
  m_fRibbonOffset -= cycles * m_fCycleHeight;
}

void LevelLayer::scrollViewDidScroll(eng::ui::ScrollView* view) {
  const int count = m_arrSegments.count();
  if (!view || count == 0 || m_fCycleHeight <= 0) return;
  float d = m_fRibbonOffset - view->getContentOffset().y;
  const float threshold = m_fCycleHeight / 3 - m_fBaseHeight;

  // Segment heights are positive (buildMap leaves out the others), so d
  // shrinks by at least one segment per move and both loops end.
  while (d > 0 && d >= threshold) {
    BgSegment* first = m_arrSegments.get(0);
    BgSegment* last = m_arrSegments.get(count - 1);
    m_arrSegments.moveFirstToEnd();
    first->m_pNode->setPositionY(last->m_pNode->getPositionY() + last->height() / 2 + first->height() / 2);
    first->m_nFirstLevel = last->m_nFirstLevel != 0 ? last->m_nFirstLevel + last->buttonCount() : 1;
    first->refresh(false);
    d -= first->height();
    m_fRibbonOffset -= first->height();
  }
  while (d < 0 && -d >= threshold) {
    BgSegment* first = m_arrSegments.get(0);
    // Nothing lies below level 1.
    if (first->m_nFirstLevel <= 1) break;
    BgSegment* last = m_arrSegments.get(count - 1);
    m_arrSegments.moveLastToFront();
    last->m_pNode->setPositionY(first->m_pNode->getPositionY() - first->height() / 2 - last->height() / 2);
    last->m_nFirstLevel = first->m_nFirstLevel - last->buttonCount();
    last->refresh(false);
    d += last->height();
    m_fRibbonOffset += last->height();
  }
}

eng::Vec2 LevelLayer::iconPosition(int level) const {
  float x = 0;
  const float y = getOffsetForLevel(level, nullptr, &x) + m_fBaseHeight;
  return {x, y};
}

LevelLayer::MarkerPlacement LevelLayer::markerPlacement(int level, float x) const {
  const eng::Vec2 at(x, getOffsetForLevel(level) + m_fBaseHeight);
  const eng::Vec2 before = level > 1 ? iconPosition(level - 1) : at;
  const eng::Vec2 after = level < MAX_LEVEL ? iconPosition(level + 1) : at;
  eng::Vec2 along = after - before;
  if (along.lengthSquared() < 1) along = eng::Vec2(0, 1);
  along = along.normalized();
  // The marker stands across the path, so it covers neither neighbour; the
  // side facing up, or towards the middle where the path runs level.
  eng::Vec2 out(-along.y, along.x);
  if (std::abs(out.y) < 0.3f ? (out.x > 0) != (at.x < VIRT_WIDTH / 2.0f) : out.y < 0) out = -out;
  const float reach = kMarkerTip + kMarkerHeight * kMarkerScale;
  const float tipX = at.x + out.x * kMarkerTip;
  const float endX = at.x + out.x * reach;
  if (endX < 0 || endX > VIRT_WIDTH || tipX < 0 || tipX > VIRT_WIDTH) out = -out;
  MarkerPlacement p;
  p.out = out;
  p.tip = at + out * kMarkerTip;
  // Clockwise degrees that turn the marker's upright axis onto `out`.
  p.rotation = std::atan2(out.x, out.y) * 180.0f / std::numbers::pi_v<float>;
  return p;
}

void LevelLayer::moveHeaderTo(int level, float x, bool animate) {
  if (!m_pLevelIcon) return;
  const MarkerPlacement p = markerPlacement(level, x);
  m_pLevelIcon->stopAllActions();
  m_pLevelIcon->setScale(kMarkerScale);
  if (animate) {
    m_pLevelIcon->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(1.0f, p.tip), eng::RotateTo::create(1.0f, p.rotation)),
        eng::CallFunc::create([this] { m_nPendingAction = PENDING_NONE; }), eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this, p] { startBob(p.tip, p.out); })));
  } else {
    m_pLevelIcon->setPosition(p.tip);
    m_pLevelIcon->setRotation(p.rotation);
    startBob(p.tip, p.out);
  }
}

void LevelLayer::startBob(const eng::Vec2& at, const eng::Vec2& out) {
  if (!m_pLevelIcon) return;
  auto bob = eng::RepeatForever::create(
      eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveTo::create(0.8f, at + out * 5)),
                            eng::EaseSineInOut::create(eng::MoveTo::create(0.8f, at))));
  bob->setTag(kMarkerBobTag);
  m_pLevelIcon->runAction(bob);
}
