// Level complete dialog (stars, high score, coins, the count-up, the star
// sequence) and the rate dialog with its stored answer.
#include "dialog_fixture.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/rate_layer.hpp"
#include "engine/label.hpp"

namespace {
// Checks both dialogs through the player globals, the saved settings and the state of their
// widgets over simulated time. Creating CompleteLayer already records the win and pays the coins;
// adding it to the screen and letting time run then drives the count-up, the stars and the
// buttons. RateLayer opens as a child of the complete dialog, whose panel is hidden until the rate
// dialog is answered. The constant is one week in seconds, used to test both sides of the waiting
// time after an answer.
constexpr long kWeek = 7 * 86400;
}

// New stars pay coins and fill the star box; a replay for the same stars adds nothing.
TEST_F(DialogTest, ALevelWinRecordsStarsHighScoreAndCoinsForNewStarsOnly) {
  // Coins are paid for stars beyond those already held: with 1 held and 2 won, one coin is paid,
  // so coins go from 4 to 5 and the star box from 10 to 11. With 2 held and 1 won nothing is paid,
  // and the old 2 stars and 9000 points stay.
  struct Case {
    int heldStars, heldScore;
    LevelResult result;
    int starsAfter, scoreAfter, coins;
  } cases[] = {
      {0, 0, {5000, 3, true}, 3, 5000, 3},
      {2, 9000, {5000, 1, false}, 2, 9000, 0},
      {1, 1000, {3000, 2, false}, 2, 3000, 1},
      {0, 0, {100, 0, true}, 0, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.heldStars) + " held, " + std::to_string(c.result.stars) + " won");
    g_nLevelIndex = 12;
    g_nLevelStars[12] = c.heldStars;
    g_nHighScore[12] = c.heldScore;
    g_nCoin = 4;
    g_nStarCount = 10;
    auto dialog = CompleteLayer::create(c.result);
    ASSERT_TRUE(dialog);
    // Checked straight after create(), with no frame run: the result is recorded before the player
    // sees anything.
    EXPECT_EQ(g_nLevelStars[12], c.starsAfter);
    EXPECT_EQ(g_nHighScore[12], c.scoreAfter);
    EXPECT_EQ(dialog->coinsPaid(), c.coins);
    EXPECT_EQ(g_nCoin, 4 + c.coins);
    auto disk = stored();
    EXPECT_EQ(disk.getInt("Coins", -1), 4 + c.coins) << "coins saved with the stars that earned them";
    // The star box grows by the same number as the coins, so the coins column serves for both
    // checks.
    EXPECT_EQ(g_nStarCount, 10 + c.coins);
    EXPECT_EQ(disk.getInt("StarCount", -1), 10 + c.coins);
    EXPECT_EQ(find(dialog.get(), "JewelImage")->isVisible(), c.coins > 0);
  }
}

TEST_F(DialogTest, TheCompleteTimelineCountsTheScoreShowsStarsAndOffersTheButtons) {
  g_nLevelIndex = 25;
  auto dialog = CompleteLayer::create(LevelResult{12345, 2, true});
  screen->addChild(dialog, 100000);
  auto* next = find<eng::ui::Widget>(dialog.get(), "buttonNext");
  ASSERT_NE(next, nullptr);
  // The button starts at scale zero and grows to full size only after the stars, about 3.2 seconds
  // in.
  EXPECT_EQ(next->getScale(), 0);
  seconds(1.0f);  // count-up runs from 0.5 s
  EXPECT_GT(dialog->m_fShownScore, 0);
  EXPECT_LT(dialog->m_fShownScore, 12345);
  seconds(0.6f);
  EXPECT_FLOAT_EQ(dialog->m_fShownScore, 12345);
  EXPECT_EQ(dialog->m_pScoreLabel->getString(), "12,345");
  seconds(0.3f);
  EXPECT_EQ(dialog->m_nStarsShown, 3) << "two stars, then the sequence stops";
  seconds(1.3f);
  EXPECT_FLOAT_EQ(next->getScale(), 1);
  EXPECT_EQ(host.count("interstitial"), 1) << "level above 20";
  tap(next);
  // The first tap disables the button, so the second must not add another destination.
  tap(next);
  EXPECT_EQ(destinations, std::vector<int>{dialog_dest::MAP_NEXT});
  EXPECT_FALSE(next->isEnabled());
}

TEST_F(DialogTest, RateDialogDueRules) {
  // Flag 100 waits a week, with the limit included: 604799 seconds is too early and 604800 is due.
  // Flag 200 is not due after 13 days but is after 15, or already at 13 when current is set. An
  // unknown flag such as 7 is not due even after 100 days.
  struct Case {
    int flag;
    long answeredAgo;
    bool current;
    bool due;
  } cases[] = {
      {0, 0, true, false},        {100, 5 * 86400, false, false}, {100, 8 * 86400, false, true},
      {100, kWeek - 1, false, false}, {100, kWeek, false, true}, {200, 13 * 86400, false, false},
      {200, 15 * 86400, false, true}, {200, 13 * 86400, true, true}, {7, 100 * 86400, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.answeredAgo));
    auto& store = app->settings();
    store.setInt("Rate_flag", c.flag);
    store.setInt("Rate_time", static_cast<int>(now - c.answeredAgo));
    EXPECT_EQ(rateDialogDue(store, now, c.current), c.due);
  }
}

TEST_F(DialogTest, LevelThirtyFirstWinOpensTheRateDialogAfterOnePointSixSeconds) {
  g_nLevelIndex = 30;
  auto dialog = CompleteLayer::create(LevelResult{100, 1, true});
  screen->addChild(dialog, 100000);
  EXPECT_TRUE(g_bRate_Start);
  // 1.55 seconds here and 1.65 after the next step lie on either side of the 1.6 second delay.
  seconds(1.55f);
  EXPECT_TRUE(dialog->m_pPanel->isVisible());
  seconds(0.1f);
  EXPECT_FALSE(dialog->m_pPanel->isVisible());
  RateLayer* rate = nullptr;
  for (auto& child : dialog->getChildren())
    if (auto* r = dynamic_cast<RateLayer*>(child.get())) rate = r;
  ASSERT_NE(rate, nullptr);
  // The flag is raised when the complete dialog is created and lowered once the rate dialog has
  // opened.
  EXPECT_FALSE(g_bRate_Start);
}

TEST_F(DialogTest, TheRateAnswerIsStored) {
  struct Case {
    const char* button;
    int flag;
    int rateCalls;
  } cases[] = {{"buttonRate", 100, 1}, {"buttonNo", 200, 0}, {"buttonLater", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    app->settings().setInt("Rate_flag", 0);
    app->settings().setInt("Rate_time", 0);
    // Writes the cleared answer to disk, so the stored values read below cannot be left over from
    // the previous button.
    app->settings().flush();
    host.calls.clear();
    auto complete = CompleteLayer::create(LevelResult{});
    screen->addChild(complete, 100000);
    // Opens the rate dialog directly, without playing level 30 or waiting for the delay.
    complete->init_rate_dialog();
    // Held: the dialog frees itself when it leaves its parent.
    eng::Ref<RateLayer> rate;
    for (auto& child : complete->getChildren())
      if (auto* r = dynamic_cast<RateLayer*>(child.get())) rate = eng::Ref<RateLayer>(r);
    ASSERT_NE(rate, nullptr);
    seconds(0.5f);
    auto* button = find(rate.get(), c.button);
    tap(button);
    tap(button);
    auto disk = stored();
    EXPECT_EQ(disk.getInt("Rate_flag", 0), c.flag);
    // "Later" leaves the time at 0 as well as the flag, while the other two answers store the
    // current time.
    EXPECT_EQ(disk.getInt("Rate_time", 0), c.flag ? now : 0);
    EXPECT_EQ(host.count("rate"), c.rateCalls);
    seconds(0.4f);
    EXPECT_TRUE(complete->m_pPanel->isVisible()) << "the complete dialog comes back";
    EXPECT_EQ(rate->getParent(), nullptr);
    complete->removeFromParent();
  }
}
