// Lives: the refill countdown gives them back one by one; at 0 the start
// dialog opens the out-of-lives dialog instead of the level, which sells
// full lives for coins.
#include "dialog_fixture.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/lives.hpp"
#include "dialogs/no_lives_layer.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/ui/button.hpp"

TEST_F(DialogTest, LivesComeBackOneForEveryRefillTimeCountedDown) {
  struct Case {
    int lives, refill, unlimited;
    long elapsed;
    int livesAfter, refillAfter, nextAfter;
  } cases[] = {
      {4, 1800, 0, 0, 4, 1800, 1800},
      {4, 1800, 0, 1799, 4, 1, 1},
      {4, 1800, 0, 1800, 5, 0, 0},
      {0, 9000, 0, 2000, 1, 7000, 1600},   // five lost: one back after the first 1800 s
      {0, 9000, 0, 99999, 5, 0, 0},
      {0, 9000, 100, 2000, 0, 9000, 1800},  // unlimited lives count down instead
      {3, 3600, 0, -500, 3, 3600, 1800},    // a clock set back gives nothing
  };
  // The refill time covers all lost lives together. In the fourth case 9000 - 2000 leaves 7000 s,
  // which still needs four refills of 1800 s, so one of five lives is back; the next is due after
  // 7000 - 3 * 1800 = 1600 s.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.elapsed) + " s");
    g_nLife = c.lives;
    g_nGeneralLifeTime = c.refill;
    g_nPermanantlyLifeTime = c.unlimited;
    g_nPrevTime = now;
    advanceLifeTimers(now + c.elapsed);
    EXPECT_EQ(g_nLife, c.livesAfter);
    EXPECT_EQ(g_nGeneralLifeTime, c.refillAfter);
    EXPECT_EQ(secondsToNextLife(), c.nextAfter);
    // The reference time moves to the given time in every case, even backwards with the clock set
    // back, so the same span isn't counted again on the next call.
    EXPECT_EQ(g_nPrevTime, now + c.elapsed);
  }
}

TEST_F(DialogTest, WithNoLifeLeftPlayOpensTheOutOfLivesDialogInsteadOfTheLevel) {
  openMapHooks();
  g_DialogHosts.map.openOutOfLives = [this] { calls.push_back("openOutOfLives"); };
  struct Case {
    int lives, unlimited;
    bool plays;
  } cases[] = {{0, 0, false}, {-1, 0, false}, {1, 0, true}, {0, 600, true}};
  // Lives at or below zero block play unless unlimited time is running, which is why 0 lives with
  // 600 s still starts the level.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, unlimited " + std::to_string(c.unlimited));
    g_nLife = c.lives;
    g_nPermanantlyLifeTime = c.unlimited;
    // Both logs are shared by the rounds and must be emptied, or an earlier round's entry would be
    // counted again.
    calls.clear();
    destinations.clear();
    auto dialog = TargetLayer::create();
    screen->addChild(dialog, 100, 10003);
    seconds(0.5f);
    tap(find(dialog.get(), "buttonPlay"));
    EXPECT_EQ(destinations.size(), c.plays ? 1u : 0u);
    EXPECT_EQ(calls, c.plays ? std::vector<std::string>{} : std::vector<std::string>{"openOutOfLives"});
    dialog->removeFromParent();
  }
}

TEST_F(DialogTest, TheOutOfLivesDialogSellsFullLivesOrOpensTheCoinShop) {
  openMapHooks();
  g_nLife = 0;
  // Five refills outstanding matches zero lives; buying full lives has to clear this as well, or
  // the countdown would go on with nothing to give back.
  g_nGeneralLifeTime = 5 * LIFE_REFILL_SECONDS;
  g_nPrevTime = now;
  g_nCoin = LIFE_REFILL_PRICE - 1;
  auto dialog = NoLivesLayer::create();
  screen->addChild(dialog, 1000);
  seconds(0.5f);
  // The button is found by type, not by name. The loop keeps the last match, so another Button
  // added later to the panel would be tapped instead.
  eng::ui::Widget* refill = nullptr;
  for (auto& child : dialog->m_pPanel->getChildren())
    if (auto* button = dynamic_cast<eng::ui::Button*>(child.get())) refill = button;
  ASSERT_NE(refill, nullptr);

  tap(refill);  // one coin short: the coin shop, nothing bought
  EXPECT_EQ(g_nLife, 0);
  EXPECT_EQ(g_nCoin, LIFE_REFILL_PRICE - 1);
  bool shop = false;
  for (auto& child : dialog->getChildren()) shop = shop || dynamic_cast<BuyCoinLayer*>(child.get());
  EXPECT_TRUE(shop);
  for (auto& child : dialog->getChildren())
    if (auto* buy = dynamic_cast<BuyCoinLayer*>(child.get())) buy->closeDlg();

  // Three coins over the price, so the remainder shows that exactly the price was taken and not
  // the whole purse.
  g_nCoin = LIFE_REFILL_PRICE + 3;
  tap(refill);
  EXPECT_EQ(g_nLife, MAX_LIVES);
  EXPECT_EQ(g_nGeneralLifeTime, 0);
  EXPECT_EQ(g_nCoin, 3);
  EXPECT_EQ(stored().getInt("Coins", -1), 3);  // paid coins are stored at once
  seconds(0.5f);
  EXPECT_EQ(dialog->getParent(), nullptr);
}
