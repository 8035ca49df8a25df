// The level map: button states from stars and the unlocked level, the gate
// lock, the scroll position and marker on the current level, the ribbon,
// the coin counter, the life timers, the pending replay / next actions, the
// back key, a broken layout, and a round into a level and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/player_state.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_atlas.hpp"
#include "game/game_layer.hpp"
#include "map/level_layer.hpp"
#include "map/list.hpp"
#include "map/map_dialogs.hpp"
#include "map_world.hpp"

namespace {

using MapTest = MapWorld;

// World position of a level's icon.
eng::Vec2 iconAt(LevelButton* b) { return b->m_pButton->convertToWorldSpaceAR(eng::Vec2(0, 0)); }

// The tenth add outgrows the first eight slots, so capacity goes from 8 to 16 while the count is
// 10.
TEST(MapList, GrowsInStepsOfEightAndRotatesBothWays) {
  List<int*> list;
  int items[10];
  EXPECT_EQ(list.capacity(), 8);
  for (int& i : items) list.add(&i);
  EXPECT_EQ(list.count(), 10);
  EXPECT_EQ(list.capacity(), 16);
  list.setSize(12);  // never shrinks
  EXPECT_EQ(list.capacity(), 16);
  list.moveFirstToEnd();
  EXPECT_EQ(list.get(0), &items[1]);
  EXPECT_EQ(list.get(9), &items[0]);
  // The first call undoes the rotation above; the second brings the last item to the front, giving
  // the order 9, 0, 1 and so on to 8.
  list.moveLastToFront();
  list.moveLastToFront();
  EXPECT_EQ(list.get(0), &items[9]);
  EXPECT_EQ(list.get(1), &items[0]);
  // Index 10 lies within the capacity of 16 but past the count, and it is the count that limits
  // get().
  EXPECT_EQ(list.get(10), nullptr);
  EXPECT_EQ(list.get(-1), nullptr);
}

TEST(MapGeometry, GateAndFocusLevels) {
  // The gate is the unlocked level rounded up to a multiple of 20, but at most 150: 21 gives 40,
  // while 141 gives 150 and not 160.
  const struct { int available, gate; } gates[] = {{1, 20}, {20, 20}, {21, 40}, {140, 140}, {141, 150}, {150, 150}};
  for (auto g : gates) EXPECT_EQ(LevelLayer::gateLevel(g.available), g.gate) << g.available;
  EXPECT_EQ(LevelLayer::focusLevel(9, 10), 10);   // just won the newest level
  EXPECT_EQ(LevelLayer::focusLevel(4, 10), 4);
  // Levels outside 1 to 150 fall back to the newest unlocked one.
  EXPECT_EQ(LevelLayer::focusLevel(151, 10), 10);
  EXPECT_EQ(LevelLayer::focusLevel(-1, 10), 10);
}

TEST_F(MapTest, ButtonsShowStarsNumbersAndLocks) {
  g_nAvailableLevelIndex = 5;
  g_nLevelIndex = 5;
  // Indexed by level, so entry 0 is only padding. Level 3 is unlocked without stars, which must
  // hide its star picture but not its number.
  const int stars[] = {0, 3, 1, 0, 2};
  for (int l = 1; l <= 4; ++l) g_nLevelStars[l] = stars[l];
  ASSERT_NE(openMap(), nullptr);

  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    LevelButton* b = buttonFor(level);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->m_pButton && b->m_pLabel && b->m_pStarSprite);
    EXPECT_TRUE(b->node()->isVisible());
    const bool unlocked = level <= 5;
    EXPECT_EQ(b->m_pButton->isEnabled(), unlocked);
    EXPECT_EQ(b->m_pLabel->isVisible(), unlocked);
    if (unlocked) {
      EXPECT_EQ(b->getLevel(), level);
      EXPECT_EQ(b->m_pLabel->getString(), std::to_string(level));
    }
    // Levels 5 and 6 have no entry in the array, so they count as holding no stars.
    const int held = level <= 4 ? stars[level] : 0;
    EXPECT_EQ(b->m_pStarSprite->isVisible(), held > 0);
    if (held > 0) {
      EXPECT_EQ(b->m_pStarSprite->getTexture()->getPath(),
                "Glacey_res/LevelUi/star" + std::to_string(held) + ".png");
    }
  }
  EXPECT_TRUE(LevelLayer::g_levellayer->lockShown());
}

TEST_F(MapTest, TheLockStandsAtTheGateAndGoesFromLevel141) {
  const struct { int available, gate; bool shown; } cases[] = {{1, 20, true}, {21, 40, true}, {141, 150, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.available);
    g_nAvailableLevelIndex = g_nLevelIndex = c.available;
    LevelLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->lockShown(), c.shown);
    // The map ends at the gate's level even when the lock is hidden, as at 141. The sum is cut to
    // a whole number once, after adding, so the test has to cut it in the same place.
    EXPECT_EQ(map->topOfMap(), static_cast<int>(map->getOffsetForLevel(c.gate) + map->m_fBaseHeight));
    EXPECT_FLOAT_EQ(map->m_pScrollView->getInnerContainerSize().height, map->topOfMap() + 575.0f);
  }
}

TEST_F(MapTest, LevelHeightsFollowTheSegmentsAndTheLastLevelStandsOnItsIcon) {
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->m_arrSegments.count(), 5);
  EXPECT_EQ(map->m_nLevelsPerCycle, 150);
  // Five segments share 150 levels, 30 each, so level 31 is the first of segment 1 and stands one
  // segment height above level 1.
  const float segment = map->m_arrSegments.get(0)->height();
  int seg = -1;
  EXPECT_FLOAT_EQ(map->getOffsetForLevel(1, &seg), 34);  // the first node's y, truncated
  EXPECT_EQ(seg, 0);
  EXPECT_FLOAT_EQ(map->getOffsetForLevel(31, &seg), segment + 34);
  EXPECT_EQ(seg, 1);
  // Level 150 ends a whole cycle: it stands on its own icon, the last of the
  // top segment, not on the top edge of the cycle.
  float below = 0;
  // Each height is cut to a whole number before it is added, as the map does; cutting only the sum
  // could come out some units higher.
  for (int i = 0; i < 4; ++i) below += static_cast<float>(static_cast<int>(map->m_arrSegments.get(i)->height()));
  const BgSegment* top = map->m_arrSegments.get(4);
  const float icon150 = static_cast<float>(static_cast<int>(top->button(top->buttonCount() - 1)->node()->getPositionY()));
  EXPECT_FLOAT_EQ(map->getOffsetForLevel(150, &seg), below + icon150);
  EXPECT_EQ(seg, 4);
  EXPECT_LT(map->getOffsetForLevel(150), map->m_fCycleHeight);
}

TEST_F(MapTest, OpensCentredOnTheCurrentLevelWithTheMarkerOnTheNewest) {
  // Level 1 opens on the whole village under it, the others a third of the way up.
  const struct { int level, available; } cases[] = {{1, 1}, {3, 3}, {9, 10}, {37, 60}, {150, 150}};
  for (auto c : cases) {
    SCOPED_TRACE(c.level);
    g_nLevelIndex = c.level;
    g_nAvailableLevelIndex = c.available;
    LevelLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const int focus = LevelLayer::focusLevel(c.level, c.available);
    // Scrolling by this much puts the level's icon 383 above the bottom of the view. A result
    // below the base height becomes 0, and one past the end of the content is held at maxScroll.
    // The scroll view's own offset is the negative of it.
    float t = map->getOffsetForLevel(focus) + map->m_fBaseHeight - 383;
    const float maxScroll = map->m_pScrollView->getInnerContainerSize().height - 1151;
    t = t < map->m_fBaseHeight ? 0.0f : std::min(t, maxScroll);
    EXPECT_FLOAT_EQ(map->m_pScrollView->getContentOffset().y, -t);
    // Level 150 is left out because the end of the map holds it higher: the content reaches 575
    // above it and the view takes 1151, so its icon stands about 576 up instead of 383.
    if (focus < 150 && t > 0) {
      // A third of the way up the screen.
      LevelButton* b = buttonFor(focus);
      ASSERT_NE(b, nullptr);
      EXPECT_NEAR(iconAt(b).y, 383, 1);
    } else if (t == 0) {
      // The map's bottom on the screen's, the level still below the top bar.
      LevelButton* b = buttonFor(focus);
      ASSERT_NE(b, nullptr);
      EXPECT_LT(iconAt(b).y, 1000);
      EXPECT_NEAR(map->m_pScrollView->convertToWorldSpace(eng::Vec2(0, 0)).y, 0, 0.5f);
    }
    // The marker points at the newest level's icon and bobs.
    ASSERT_NE(buttonFor(c.available), nullptr);
    const eng::Vec2 icon = iconAt(buttonFor(c.available));
    eng::Sprite* marker = map->m_pLevelIcon;
    // The marker's tip is the middle of its bottom edge, taken to world space so that it can be
    // measured against the icon whatever the marker's rotation.
    const eng::Vec2 tip = marker->convertToWorldSpace(eng::Vec2(marker->getContentSize().width / 2, 0));
    EXPECT_NEAR(tip.distance(icon), LevelLayer::kMarkerTip, 1.0f);
    const eng::Vec2 rest = marker->getPosition();
    // One bob lasts 1.6 seconds: after half of it the marker is 5 away from its rest position,
    // after the whole it is back.
    seconds(0.8f);
    EXPECT_NEAR(marker->getPosition().distance(rest), 5, 0.01);
    seconds(0.8f);
    EXPECT_NEAR(marker->getPosition().distance(rest), 0, 0.01);
  }
}

// Distance from `point` (world) to the marker's drawn rectangle.
float distanceToMarker(eng::Sprite* marker, eng::Vec2 point) {
  // In the marker's own space its rectangle is upright and starts at (0, 0), so a turned marker
  // needs no special case.
  const eng::Vec2 local = marker->convertToNodeSpace(point);
  const eng::Size size = marker->getContentSize();
  // Zero between the two edges, otherwise the overshoot: with a width of 50, x = 60 gives 10 and x
  // = -4 gives 4.
  const float dx = std::max({0.0f, -local.x, local.x - size.width});
  const float dy = std::max({0.0f, -local.y, local.y - size.height});
  // The distance was measured in unscaled units; the scale turns it back into world units, which
  // works as long as x and y share one scale.
  return std::hypot(dx, dy) * marker->getScale();
}

TEST_F(MapTest, TheMarkerCoversNeitherNeighbourOfTheCurrentLevel) {
  // Every level position, so each bend of the path is met.
  for (int level = 1; level <= 150; ++level) {
    SCOPED_TRACE(level);
    g_nAvailableLevelIndex = g_nLevelIndex = level;
    LevelLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    eng::Sprite* marker = map->m_pLevelIcon;
    ASSERT_NE(marker, nullptr);
    for (int neighbour : {level - 1, level + 1}) {
      // Level 1 has no neighbour below and level 150 none above; a neighbour without a button on
      // the open map is skipped as well.
      LevelButton* b = neighbour >= 1 && neighbour <= 150 ? buttonFor(neighbour) : nullptr;
      if (!b) continue;
      // The icon counts as a circle of 85 percent of half the button's width, so a button 100 wide
      // must stay 42.5 clear of the marker.
      const float radius = b->m_pButton->getContentSize().width / 2 * 0.85f;
      EXPECT_GT(distanceToMarker(marker, iconAt(b)), radius) << "covers level " << neighbour;
    }
    // Whole on the screen across.
    const eng::Rect box = marker->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), 648);
  }
}

TEST_F(MapTest, TheRibbonMovesSegmentsAndNeverBelowLevelOne) {
  g_nAvailableLevelIndex = g_nLevelIndex = 150;
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  // Opened at the top: the segments of levels 1..60 went on top as 151..210, hidden.
  for (int i = 3; i <= 4; ++i) {
    BgSegment* moved = map->m_arrSegments.get(i);
    EXPECT_EQ(moved->m_nSegmentIndex, i - 3);
    EXPECT_EQ(moved->m_nFirstLevel, 151 + 30 * (i - 3));
    EXPECT_FALSE(moved->button(0)->node()->isVisible());
    // A segment's position is its centre, so half the height is taken off to get its lower edge.
    EXPECT_GE(moved->m_pNode->getPositionY() - moved->height() / 2, map->topOfMap());
  }
  EXPECT_NE(buttonFor(150), nullptr);
  EXPECT_TRUE(buttonFor(150)->node()->isVisible());

  // One jump over the whole map has to bring both segments back down. The checks follow without a
  // frame between, so the ribbon is moved within the call itself.
  map->m_pScrollView->setContentOffset(eng::Vec2(0, 0));
  BgSegment* bottom = map->m_arrSegments.get(0);
  EXPECT_EQ(bottom->m_nFirstLevel, 1);
  EXPECT_EQ(bottom->m_nSegmentIndex, 0);
  EXPECT_TRUE(buttonFor(1)->node()->isVisible());
  EXPECT_NEAR(bottom->m_pNode->getPositionY(), map->m_fBaseHeight + bottom->height() / 2, 0.01);
  // The same offset again must leave the ribbon as it is: with level 1 at the bottom, no segment
  // may be put below it.
  const float ribbon = map->m_fRibbonOffset;
  map->m_pScrollView->setContentOffset(eng::Vec2(0, 0));  // nothing below level 1
  EXPECT_EQ(map->m_fRibbonOffset, ribbon);
  EXPECT_EQ(map->m_arrSegments.get(0)->m_nFirstLevel, 1);
}

TEST_F(MapTest, CoinCounterCountsAChangeOutInOneSecond) {
  g_nCoin = 1000;
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->m_pCoinLabel->getString(), "1,000");
  g_nCoin = 3000;
  // Changing g_nCoin alone does not start the count; startUpdate does. From 1000 to 3000 in a
  // second, the counter is near 2000 halfway, and the bounds leave room for a few frames either
  // way.
  map->startUpdate();
  seconds(0.5f);
  const float halfway = map->m_fShownCoins;
  EXPECT_GT(halfway, 1500);
  EXPECT_LT(halfway, 2500);
  seconds(0.55f);
  // The count must land exactly on the target and clear its step, though it got there by adding
  // fractions.
  EXPECT_EQ(map->m_fShownCoins, 3000);
  EXPECT_EQ(map->m_fCoinStep, 0);
  EXPECT_EQ(map->m_pCoinLabel->getString(), "3,000");
}

TEST_F(MapTest, LifeTimersCountDownTheTimeSinceTheMapWasLeft) {
  // With 600 seconds gone, 7200 becomes 6600 and the refill stays at 900; without unlimited lives,
  // the refill drops from 900 to 300. A time in the future counts as no time passed.
  const struct {
    long prev;
    int unlimited, general;
    int unlimitedAfter, generalAfter;
  } cases[] = {
      {kNow - 600, 7200, 900, 6600, 900},   // unlimited lives run: only they count down
      {kNow - 600, 0, 900, 0, 300},         // else the refill countdown
      {kNow - 5000, 3000, 0, 0, 0},         // never below zero
      {kNow + 5000, 3000, 900, 3000, 900},  // a clock set back gives nothing back
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.prev - kNow);
    // This must come before g_nPrevTime is set, or the map of the case before would overwrite the
    // value on leaving.
    runScene(eng::Scene::create());  // a map that leaves notes the time itself
    g_nPrevTime = c.prev;
    g_nPermanantlyLifeTime = c.unlimited;
    g_nGeneralLifeTime = c.general;
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(g_nPermanantlyLifeTime, c.unlimitedAfter);
    EXPECT_EQ(g_nGeneralLifeTime, c.generalAfter);
  }
  setDialogClock([] { return kNow + 42; });
  runScene(eng::Scene::create());  // leaving the map notes the time
  EXPECT_EQ(g_nPrevTime, kNow + 42);
  EXPECT_EQ(LevelLayer::g_levellayer, nullptr);
}

TEST_F(MapTest, TappingAnUnlockedLevelOpensItsStartDialog) {
  g_nAvailableLevelIndex = g_nLevelIndex = 3;
  ASSERT_NE(openMap(), nullptr);
  seconds(1.1f);
  // Only levels up to 3 are unlocked, so this tap must change neither the current level nor open a
  // dialog.
  tap(iconAt(buttonFor(4)));  // locked
  EXPECT_EQ(g_nLevelIndex, 3);
  EXPECT_EQ(LevelLayer::g_levellayer->getChildByTag(TAG_LEVEL_START), nullptr);
  tap(iconAt(buttonFor(2)));
  EXPECT_EQ(g_nLevelIndex, 2);
  EXPECT_NE(LevelLayer::g_levellayer->getChildByTag(TAG_LEVEL_START), nullptr);
}

TEST_F(MapTest, PendingActionsOfferTheSameOrTheNextLevelByThemselves) {
  // From level 4, a replay offers 4 again and next offers 5.
  const struct { int pending, level, offered; } cases[] = {
      {PENDING_REPLAY, 4, 4},
      {PENDING_NEXT, 4, 5},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.pending);
    g_nAvailableLevelIndex = 6;
    g_nLevelIndex = c.level;
    LevelLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    map->m_nPendingAction = c.pending;  // as the loading screen sets it
    seconds(1.0f);                      // checkShowDlg
    // A tap that got through would set the current level to 2, so the check below covers both the
    // ignored tap and the offered level.
    tap(iconAt(buttonFor(2)));          // taps are ignored meanwhile
    EXPECT_EQ(g_nLevelIndex, c.offered);
    seconds(1.1f);
    EXPECT_EQ(map->getChildByTag(TAG_LEVEL_START), nullptr);
    // The action stays pending until the dialog opens, between 2.1 and 2.4 seconds after the map
    // did; the level itself was already chosen at the first second.
    EXPECT_NE(map->m_nPendingAction, PENDING_NONE);
    seconds(0.3f);
    EXPECT_EQ(map->m_nPendingAction, PENDING_NONE);
    EXPECT_EQ(g_nLevelIndex, c.offered);
    EXPECT_NE(map->getChildByTag(TAG_LEVEL_START), nullptr);
  }
}

TEST_F(MapTest, NextAfterTheLastLevelShowsTheAllDoneNotice) {
  g_nAvailableLevelIndex = g_nLevelIndex = 150;
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  map->m_nPendingAction = PENDING_NEXT;
  seconds(1.1f);
  // There is no level 151 to offer, so the level stays, the action is cleared at once and the
  // notice takes the place of the start dialog.
  EXPECT_EQ(g_nLevelIndex, 150);
  EXPECT_EQ(map->m_nPendingAction, PENDING_NONE);
  EXPECT_NE(map->getChildByTag(TAG_DONE_NOTICE), nullptr);
  // Longer than the wait before an ordinary offer opens its dialog, so one that was wrongly
  // started would show by now.
  seconds(1.5f);
  EXPECT_EQ(map->getChildByTag(TAG_LEVEL_START), nullptr);
}

TEST_F(MapTest, BackKeyClosesTheStartDialogFirstThenAsksToExit) {
  g_nAvailableLevelIndex = g_nLevelIndex = 3;
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  backKey();  // ignored in the first second
  EXPECT_EQ(map->getChildByTag(TAG_EXIT_NOTICE), nullptr);
  seconds(1.1f);
  // Selects the level directly, without depending on where its button lies on the screen.
  map->onSelectLevelByInt(2);
  frames(1);
  ASSERT_NE(map->getChildByTag(TAG_LEVEL_START), nullptr);
  backKey();
  // Leaves the dialog time to close; only then does the next back key reach the map and ask to
  // exit.
  seconds(0.5f);
  EXPECT_EQ(map->getChildByTag(TAG_LEVEL_START), nullptr);
  EXPECT_EQ(map->getChildByTag(TAG_EXIT_NOTICE), nullptr);
  backKey();
  EXPECT_NE(map->getChildByTag(TAG_EXIT_NOTICE), nullptr);
}

TEST_F(MapTest, BackKeyClosesSettingsDailyAndCoinShopWithoutAskingToExit) {
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  seconds(1.1f);
  auto leavesWithoutExitQuestion = [&](const char* what) {
    backKey();
    seconds(1.0f);
    EXPECT_EQ(map->getChildByTag(TAG_EXIT_NOTICE), nullptr) << what;
  };
  // A daily dialog already open would take the first back key in place of the settings.
  for (const auto& child : map->getChildren()) ASSERT_EQ(dynamic_cast<DailyLayer*>(child.get()), nullptr);
  ASSERT_TRUE(map_dialogs::openSettings(map));
  leavesWithoutExitQuestion("settings");
  ASSERT_TRUE(map_dialogs::openCoinShop(map));
  leavesWithoutExitQuestion("coin shop");
  ASSERT_TRUE(map_dialogs::openDailyReward(map));
  leavesWithoutExitQuestion("daily reward");
  // The missing exit question alone does not prove that the dialogs closed, so the map's children
  // are searched for each kind.
  for (const auto& child : map->getChildren()) {
    EXPECT_EQ(dynamic_cast<SettingLayer*>(child.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BuyCoinLayer*>(child.get()), nullptr);
    EXPECT_EQ(dynamic_cast<DailyLayer*>(child.get()), nullptr);
  }
  // With all dialogs gone the key reaches the map again, which shows that it was not merely
  // ignored before.
  backKey();
  EXPECT_NE(map->getChildByTag(TAG_EXIT_NOTICE), nullptr);
}

TEST_F(MapTest, ADueDailyRewardOpensWithTheMap) {
  app->settings().setInt("Daily0", 0);  // never taken
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(g_nDaily_order, 1);
  // The claim is stored as the dialog opens, without a press on any button in it.
  EXPECT_GT(app->settings().getInt("Daily0", 0), 0) << "day 1 claimed as the dialog opened";
  bool daily = false;
  for (const auto& child : map->getChildren()) daily |= child->getLocalZOrder() == Z_MAP_DAILY;
  EXPECT_TRUE(daily);
}

}  // namespace

namespace {

// A resource root holding only the given map layout.
struct BrokenLayoutTest : MapWorld {
  void useLayout(const std::string& text) {
    root = dir / "res";
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(root / "Glacey_res/LevelUi");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the root is switched to it.
    std::ofstream(root / "Glacey_res/LevelUi/LevelSelectScene.csb") << text;
    backend.setResourceRoot(root.string());
  }
  std::filesystem::path root;
};

TEST_F(BrokenLayoutTest, ABadLayoutGivesAMapWithoutLevelsNotACrash) {
  // Leaves the children list open; each case that uses it adds its nodes and closes the brackets
  // itself.
  const std::string header = R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "children": [)";
  const struct { const char* what; std::string text; } cases[] = {
      {"not JSON", "{ bad"},
      {"no base strip", header + R"({"type": "Node", "name": "maplock"}]}})"},
      // Segments without pictures have no height and would stall the ribbon.
      {"pictureless segments", header + R"({"type": "ImageView", "name": "bg_map_ep0", "image": "x.png"},
          {"type": "ImageView", "name": "bg_map_ep1", "image": "y.png", "children": [
            {"type": "Node", "children": [{"type": "Button", "name": "btn"}]}]}]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useLayout(c.text);
    LevelLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_nLevelsPerCycle, 0);
    // Scrolling, selecting a level and waiting reach the ribbon, the dialog and the timed steps,
    // each of which has to cope with zero levels per cycle.
    map->m_pScrollView->setContentOffset(eng::Vec2(0, -500));
    map->onSelectLevelByInt(1);
    seconds(1.5f);
    // Without levels there is no cycle to place level 7 in, so its offset is 0.
    EXPECT_EQ(map->getOffsetForLevel(7), 0);
  }
}

}  // namespace


namespace {

// Map → start dialog → Play → loading → game; then the dialogs' way back to
// the map, which offers the next level by itself.
TEST_F(MapTest, ARoundFromTheMapIntoALevelAndBackToTheNextOne) {
  g_nAvailableLevelIndex = 3;
  g_nLevelIndex = 2;
  LevelLayer* map = openMap();
  ASSERT_NE(map, nullptr);
  seconds(1.1f);
  tap(iconAt(buttonFor(2)));
  auto* start = dynamic_cast<TargetLayer*>(map->getChildByTag(TAG_LEVEL_START));
  ASSERT_NE(start, nullptr);
  start->onPlay(nullptr);
  frames(1);
  EXPECT_EQ(LevelLayer::g_levellayer, map) << "the map stays while the fade runs";
  // The new scene comes in while the old one fades: after a second the game layer exists, and the
  // map is gone only 0.9 seconds later.
  seconds(1.0f);
  ASSERT_NE(GameLayer::getInstance(), nullptr);
  EXPECT_EQ(g_nLevelIndex, 2);
  seconds(0.9f);
  EXPECT_EQ(LevelLayer::g_levellayer, nullptr);

  ASSERT_TRUE(g_DialogHosts.loadingScene);
  // Takes the same way back as the dialogs, through the host function, so this also checks that
  // the function was set and passes the destination on.
  director->replaceScene(g_DialogHosts.loadingScene(dialog_dest::MAP_NEXT), 0.8f);
  // The first part covers the fade of 0.8 seconds, the second the loading screen until it has made
  // the map.
  seconds(0.9f + 1.0f);
  map = LevelLayer::g_levellayer;
  ASSERT_NE(map, nullptr);
  // Checked before the map's first second is over, while the action is still waiting.
  EXPECT_EQ(map->m_nPendingAction, PENDING_NEXT);
  ASSERT_TRUE(g_DialogHosts.map.startUpdate) << "the dialogs reach the map's coin counter";
  // One second until the action is taken up, which moves the level from 2 to 3, then up to 1.4
  // until the start dialog opens.
  seconds(1.0f + 1.4f);
  EXPECT_EQ(g_nLevelIndex, 3);
  EXPECT_NE(map->getChildByTag(TAG_LEVEL_START), nullptr);
}

}  // namespace
