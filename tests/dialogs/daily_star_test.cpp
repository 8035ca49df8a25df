// Daily reward calendar and star boxes: the day rules, the claim, the
// countdown and the box thresholds.
#include <algorithm>

#include "dialog_fixture.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/daily_rules.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/star_box.hpp"
#include "engine/label_atlas.hpp"
#include "engine/ui/text_bmfont.hpp"
#include "level/booster_catalogue.hpp"

namespace {
// Checks the daily reward and the star boxes against a clock that the tests set by hand.
// init_daily_calc() turns the stored day and number into g_nDaily_order and g_bbonus_flag, and
// DailyLayer then claims what is due, so the calculation has to come before the dialog. Star boxes
// are separate: takeDueStarBox() compares the star count with the target and moves the target on,
// and checkGetItemByStar() opens the box on the map, where OK grants its contents.
constexpr long kMidnight = 1767139200;  // 2025-12-31 00:00 UTC
constexpr long kDay = 86400;
}  // namespace

TEST_F(DialogTest, DailyDayRules) {
  // The stored time is the midnight of the last claim. Less than one day later nothing is due and
  // the number stays; from one day up to just under two the next number is due; at two days the
  // row starts again at 1. Day 9 is followed by 1, a clock set back pays nothing, and a number out
  // of range such as 42 is read as 1.
  struct Case {
    const char* what;
    long last;  // stored "Daily0"; 0 = never
    int day;    // stored "Daily_Number"
    long now;
    int order;
    bool due;
  } cases[] = {
      {"first start ever", 0, 0, kMidnight + 100, 1, true},
      {"same day", kMidnight, 3, kMidnight + kDay - 1, 3, false},
      {"claimed 23:59, back 00:01", kMidnight, 3, kMidnight + kDay + 60, 4, true},
      {"last second of the next day", kMidnight, 3, kMidnight + 2 * kDay - 1, 4, true},
      {"exactly two days", kMidnight, 3, kMidnight + 2 * kDay, 1, true},
      {"long gap", kMidnight, 6, kMidnight + 30 * kDay, 1, true},
      {"wrap after nine", kMidnight, 9, kMidnight + kDay + 5, 1, true},
      {"clock set back", kMidnight, 5, kMidnight - 3 * kDay, 5, false},
      {"damaged day number", kMidnight, 42, kMidnight + 10, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& store = app->settings();
    store.setInt("Daily0", static_cast<int>(c.last));
    store.setInt("Daily_Number", c.day);
    init_daily_calc(store, c.now);
    EXPECT_EQ(g_nDaily_order, c.order);
    EXPECT_EQ(g_bbonus_flag != 0, c.due);
  }
}

TEST_F(DialogTest, DailyRewardsByDay) {
  for (int day = 1; day <= 9; ++day) {
    SCOPED_TRACE(day);
    // Without this, coins and boosters from earlier days would add up and spoil the counts.
    resetPlayerState();
    // Three in the afternoon, so the midnight stored below has to be worked out from the time of
    // the claim.
    now = kMidnight + 15 * 3600;
    int stored_day = claimDailyReward(app->settings(), day, now);
    EXPECT_EQ(stored_day, day);
    // Indexed by day, with entry 0 unused. Days 1 to 3 pay coins, days 4 to 8 one booster, and day
    // 9 both a coin and a rainbow.
    const int coins[10] = {0, 1, 2, 3, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(g_nCoin, coins[day]);
    int boosters = 0;
    // Sums over all boosters, so a reward that also landed on a wrong kind would show.
    for (const auto& b : g_BoosterInfos) boosters += b.nCount;
    EXPECT_EQ(boosters, day >= 4 ? 1 : 0);
    const int kind[10] = {-1, -1, -1, -1, BOOSTER_HAMMER, BOOSTER_MOVES, BOOSTER_BOMB, BOOSTER_SHOVEL,
                          BOOSTER_RAINBOW, BOOSTER_RAINBOW};
    if (kind[day] >= 0) { EXPECT_EQ(g_BoosterInfos[kind[day]].nCount, 1); }
    auto disk = stored();
    EXPECT_EQ(disk.getInt("Daily0", 0), kMidnight) << "local midnight of the claim";
    EXPECT_EQ(disk.getInt("Daily_Number", 0), day);
    EXPECT_EQ(disk.getInt("Coins", -1), coins[day]) << "the reward is stored with the claim";
  }
}

TEST_F(DialogTest, TheDailyDialogClaimsOnceAndStaysUntilClosed) {
  openMapHooks();
  now = kMidnight + 10;
  init_daily_calc(app->settings(), now);
  auto dialog = DailyLayer::create();
  ASSERT_TRUE(dialog);
  screen->addChild(dialog, 101);
  // The reward is claimed by opening the dialog, with no tap needed.
  EXPECT_EQ(dialog->m_nClaimedDay, 1);
  EXPECT_EQ(g_nCoin, 1);
  ASSERT_EQ(dialog->m_arrDayBacks.size(), 9u);
  EXPECT_EQ(dialog->m_arrDayBacks[0]->getOpacity(), 255);
  auto* counter = find<eng::ui::TextBMFont>(dialog.get(), "counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), "23:59:50") << "the next reward is due at the next midnight";

  // Reopened the same day without a new calculation: nothing is paid twice.
  auto again = DailyLayer::create();
  // Zero means this dialog claimed nothing.
  EXPECT_EQ(again->m_nClaimedDay, 0);
  EXPECT_EQ(g_nCoin, 1);

  // It counts down with the clock on the day of the claim and stays open.
  now += 3;
  seconds(5);
  EXPECT_NE(dialog->getParent(), nullptr) << "the claim stays until the player closes it";
  EXPECT_EQ(counter->getString(), "23:59:47");
  tap(dialog->m_pQuitButton);
  seconds(0.4f);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_GE(std::count(calls.begin(), calls.end(), "mapStartUpdate"), 1);
}

TEST_F(DialogTest, WithNoRewardDueTheDailyDialogCountsDownToMidnight) {
  app->settings().setInt("Daily0", static_cast<int>(kMidnight));
  app->settings().setInt("Daily_Number", 4);
  now = kMidnight + kDay - 3;  // 23:59:57
  init_daily_calc(app->settings(), now);
  ASSERT_EQ(g_bbonus_flag, 0);
  auto dialog = DailyLayer::create();
  screen->addChild(dialog, 101);
  auto* counter = find<eng::ui::TextBMFont>(dialog.get(), "counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), "00:00:03");
  // The list starts at 0, so entry 3 is day 4, already claimed and dimmed, and entry 4 is day 5.
  EXPECT_EQ(dialog->m_arrDayBacks[3]->getOpacity(), 130);
  EXPECT_EQ(dialog->m_arrDayBacks[4]->getOpacity(), 255) << "the next day is the one lit";
  now += 2;
  seconds(1);
  EXPECT_EQ(counter->getString(), "00:00:01");
  // Now 3 seconds past midnight; the time left stops at zero instead of going negative.
  now += 4;
  seconds(1);
  EXPECT_EQ(dialog->m_nSecondsLeft, 0);
  EXPECT_EQ(counter->getString(), "00:00:00");
  EXPECT_EQ(DailyLayer::formatCountdown(86399), "23:59:59");
  EXPECT_EQ(DailyLayer::formatCountdown(-5), "00:00:00");
  tap(dialog->m_pQuitButton);
  seconds(0.4f);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, StarBoxThresholds) {
  // The box depends on the count, not on the target alone: 1200 stars with a target of 150 give
  // box 2 at once and move the target to 1700. At 2700 or more there is no box, and the count and
  // target start over at 0 and 150. With 100 stars and a target of 50 the target is met, but no
  // box starts that low, so nothing changes.
  struct Case {
    int count, target;
    int box;
    int countAfter, targetAfter;
  } cases[] = {
      {149, 150, -1, 149, 150}, {150, 150, 0, 150, 600},   {599, 600, -1, 599, 600},
      {2399, 1700, 3, 2399, 2400}, {2400, 2400, 4, 2400, 2700}, {2700, 2700, -1, 0, 150},
      {3000, 150, -1, 0, 150},   {100, 50, -1, 100, 50},    {1200, 150, 2, 1200, 1700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.target));
    g_nStarCount = c.count;
    g_nStarTargetCount = c.target;
    EXPECT_EQ(takeDueStarBox(), c.box);
    EXPECT_EQ(g_nStarCount, c.countAfter);
    EXPECT_EQ(g_nStarTargetCount, c.targetAfter);
  }
}

TEST_F(DialogTest, AStarBoxOpensOnTheMapAndGrantsOnce) {
  openMapHooks();
  g_nStarCount = 2400;
  g_nStarTargetCount = 2400;
  // Less than the box's 7200 seconds, so adding would give 10200 and replacing gives 7200.
  g_nPermanantlyLifeTime = 3000;
  const int rainbows = g_BoosterInfos[BOOSTER_RAINBOW].nCount;
  ASSERT_TRUE(checkGetItemByStar(screen.get()));
  auto* box = dynamic_cast<GetItemLayer*>(screen->getChildByTag(10004));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_nBoxIndex, 4);
  int atlasLabels = 0;
  // The cast gives null for other kinds of children, so each number label adds one to the sum.
  for (auto& child : box->m_pPanel->getChildren()) atlasLabels += dynamic_cast<eng::LabelAtlas*>(child.get()) != nullptr;
  EXPECT_EQ(atlasLabels, 2) << "rainbow and coins have numbers, the lives do not";
  seconds(0.5f);
  auto* ok = find(box, "buttonOK");
  tap(ok);
  // The second tap must not grant the contents again; the counts below allow for one box.
  tap(ok);
  EXPECT_EQ(g_BoosterInfos[BOOSTER_RAINBOW].nCount, rainbows + 1);
  EXPECT_EQ(g_nCoin, 10);
  EXPECT_EQ(g_nPermanantlyLifeTime, 7200) << "replaced, not added";
  EXPECT_EQ(stored().getInt("StarTargetCount", 0), 2700) << "the box and the new target are stored together";
  seconds(0.4f);
  EXPECT_EQ(screen->getChildByTag(10004), nullptr);
  // The map is told once that the box has closed, despite the two taps.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pending"), 1);
}
