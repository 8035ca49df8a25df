// Continue and failed dialogs: the price of five moves, giving up, lives
// and where try again leads.
#include <algorithm>

#include "dialog_fixture.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/goal_texts.hpp"
#include "dialogs/pause_layer.hpp"
#include "engine/ui/text.hpp"
#include "level/candy_catalogue.hpp"
#include "engine/ui/image_view.hpp"

// Drives the continue, failed and pause dialogs and checks what they cost the player and where
// they lead. The tests set coins, lives and timers in the globals before creating a dialog, then
// tap buttons by name and compare the globals, the recorded calls and the destinations.
// FailedLayer takes its life on creation, while PauseLayer takes one when restart is tapped; both
// start the refill timer when a life is spent. If no life is left, playing again leads to the map
// instead of the game. Table tests reset this shared state for every case.
TEST_F(DialogTest, ContinuingCostsNineCoinsAndGivesFiveMoves) {
  // Nine coins is exactly enough and leaves 0; 25 leaves 16. With 8 the purchase is refused and
  // the coins stay untouched.
  struct Case {
    int coins;
    int left;
    bool continues;
  } cases[] = {{9, 0, true}, {25, 16, true}, {8, 8, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    g_nCoin = c.coins;
    calls.clear();
    auto dialog = ContinueLayer::create();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getTag(), TAG_CONTINUE_DIALOG);
    screen->addChild(dialog, 100000);
    seconds(0.5f);
    tap(find(dialog.get(), "buttonContinue"));
    EXPECT_EQ(g_nCoin, c.left);
    // The coin shop is added as the last child, so the type of the last child tells whether it
    // opened.
    auto* shop = dynamic_cast<BuyCoinLayer*>(dialog->getChildren().back().get());
    EXPECT_EQ(shop == nullptr, c.continues) << "too few coins open the get-coins dialog";
    // Gives the dialog time to leave and report add5Moves before the calls are read.
    seconds(0.3f);
    if (c.continues) {
      EXPECT_EQ(calls, std::vector<std::string>{"add5Moves"});
      EXPECT_EQ(dialog->getParent(), nullptr);
      EXPECT_EQ(stored().getInt("Coins", -1), c.left);
    } else {
      EXPECT_TRUE(calls.empty()) << "the game stays stopped";
      EXPECT_NE(dialog->getParent(), nullptr);
      dialog->removeFromParent();
    }
  }
}

TEST_F(DialogTest, ClosingTheContinueDialogShowsTheFailedDialogAfterOnePointThreeSeconds) {
  g_nCoin = 50;
  auto dialog = ContinueLayer::create();
  screen->addChild(dialog, 100000);
  seconds(0.5f);
  tap(find(dialog.get(), "buttonClose"));
  tap(find(dialog.get(), "buttonContinue"));  // too late: the dialog is leaving
  // The late tap on continue must not take nine coins from a player who has already given up.
  EXPECT_EQ(g_nCoin, 50);
  seconds(1.2f);
  EXPECT_TRUE(calls.empty());
  // Brings the wait from 1.2 to 1.32 seconds, just past the 1.3 second delay.
  seconds(0.12f);
  EXPECT_EQ(calls, std::vector<std::string>{"showFailed 1"});
  EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, TappingTheContinueCoinCounterOpensTheGetCoinsDialog) {
  // The counter sits in a light window drawn over the coin button.
  g_nCoin = 50;
  auto dialog = ContinueLayer::create();
  screen->addChild(dialog, 100000);
  seconds(0.5f);
  tap(find(dialog.get(), "buttonAddCoin"));
  EXPECT_NE(dynamic_cast<BuyCoinLayer*>(dialog->getChildren().back().get()), nullptr);
  EXPECT_EQ(g_nCoin, 50);
}

TEST_F(DialogTest, TheContinueCounterCountsOutAChangeInOneSecond) {
  g_nCoin = 10;
  auto dialog = ContinueLayer::create();
  screen->addChild(dialog, 100000);
  // Changed after creation, so the counter still shows 10 while the player already holds 30.
  g_nCoin = 30;
  dialog->startUpdate();
  seconds(0.5f);
  // Counting 20 coins in one second reaches 20 at the halfway point; the tolerance of about one
  // coin allows for where the frames fall.
  EXPECT_NEAR(dialog->m_fShownCoins, 20, 1.01f);
  seconds(0.6f);
  EXPECT_FLOAT_EQ(dialog->m_fShownCoins, 30);
  // A step of zero marks the count as finished.
  EXPECT_FLOAT_EQ(dialog->m_fCoinStep, 0);
}

TEST_F(DialogTest, TheFailedDialogTakesALifeAndShowsTheHeartsLeft) {
  // With 5 lives one is taken, the 1800 second refill starts and try again goes to the game. With
  // 1 life none is left, so it goes to the map. With 600 seconds of unlimited lives nothing is
  // taken and no refill starts.
  struct Case {
    int lives;
    int unlimited;
    int livesAfter;
    int refillAfter;
    int destination;
  } cases[] = {
      {5, 0, 4, 1800, dialog_dest::GAME},
      {1, 0, 0, 1800, dialog_dest::MAP_REPLAY},
      {0, 0, -1, 1800, dialog_dest::MAP_REPLAY},
      {1, 600, 1, 0, dialog_dest::GAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, unlimited " + std::to_string(c.unlimited));
    g_nLife = c.lives;
    g_nPermanantlyLifeTime = c.unlimited;
    // Cleared so that a value of 1800 below can only come from this dialog.
    g_nGeneralLifeTime = 0;
    destinations.clear();
    auto dialog = FailedLayer::create();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(g_nLife, c.livesAfter);
    EXPECT_EQ(g_nGeneralLifeTime, c.refillAfter);
    for (int i = 1; i <= 5; ++i) {
      auto* heart = find<eng::ui::ImageView>(dialog.get(), "imgHeart" + std::to_string(i));
      ASSERT_NE(heart, nullptr);
      bool disabled = heart->getTexturePath().find("heart_disable") != std::string::npos;
      // Hearts count from 1 and lives from 0: with 4 lives left, heart 5 is disabled (4 >= 4) and
      // heart 4 is not (3 >= 4). At 0 or below all five are disabled.
      EXPECT_EQ(disabled, i - 1 >= c.livesAfter) << "heart " << i;
    }
    screen->addChild(dialog, 100000);
    seconds(0.5f);
    auto* again = find<eng::ui::Widget>(dialog.get(), "buttonTryAgain");
    tap(again);
    tap(again);
    EXPECT_EQ(destinations, std::vector<int>{c.destination});
    EXPECT_FALSE(again->isEnabled());
    dialog->removeFromParent();
  }
}

TEST_F(DialogTest, TheFailedDialogStopsTheMusicAndPlaysTheLoss) {
  // Music has to be playing first, or the -1 below would not show that the dialog stopped it.
  app->playBGM(BGM_GAME_COLLECT, true);
  auto dialog = FailedLayer::create();
  screen->addChild(dialog, 100000);
  EXPECT_EQ(app->m_nCurBGM, -1);
  auto effects = audio->callsNamed("playEffect");
  ASSERT_FALSE(effects.empty());
  EXPECT_NE(effects.back().path.find(g_strEffectFiles[EFF_LEVEL_LOSE]), std::string::npos);
  EXPECT_EQ(host.count("interstitial"), 1);
  seconds(0.5f);
  tap(find(dialog.get(), "buttonClose"));
  EXPECT_EQ(destinations, std::vector<int>{dialog_dest::MAP});
}

TEST_F(DialogTest, PauseRestartCostsALifeQuitDoesNot) {
  // Restarting gives up the level and costs a life; quitting costs none, even for a player on the
  // last life.
  struct Case {
    int lives;
    int unlimited;
    const char* button;
    int livesAfter;
    int refillAfter;
    int destination;
  } cases[] = {
      {5, 0, "buttonRestart", 4, 1800, dialog_dest::GAME},
      {1, 0, "buttonRestart", 0, 1800, dialog_dest::MAP_REPLAY},
      // Unlimited lives: a restart takes none.
      {1, 100, "buttonRestart", 1, 0, dialog_dest::GAME},
      {1, 0, "buttonQuit", 1, 0, dialog_dest::MAP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button + std::string(" with ") + std::to_string(c.lives));
    g_nLife = c.lives;
    g_nGeneralLifeTime = 0;
    g_nPermanantlyLifeTime = c.unlimited;
    destinations.clear();
    auto pause = PauseLayer::create();
    ASSERT_TRUE(pause);
    screen->addChild(pause, 1000);
    // Hidden and shown again with a frame between, the way the dialog is reused from one pause to
    // the next.
    pause->hidePause();
    frames(1);
    pause->showPause();
    frames(1);
    auto* button = find(pause.get(), c.button);
    tap(button);
    if (std::string(c.button) == "buttonRestart") tap(button);  // a second tap takes no second life
    EXPECT_EQ(g_nLife, c.livesAfter);
    EXPECT_EQ(g_nGeneralLifeTime, c.refillAfter);
    EXPECT_EQ(destinations, std::vector<int>{c.destination});
    pause->removeFromParent();
  }
}

TEST_F(DialogTest, PauseResumeHidesTheDialogAndResumesTheGame) {
  auto pause = PauseLayer::create();
  screen->addChild(pause, 1000);
  pause->hidePause();
  frames(1);
  EXPECT_FALSE(pause->isVisible());
  pause->showPause();
  frames(1);
  tap(find(pause.get(), "buttonResume"));
  EXPECT_FALSE(pause->isVisible());
  // Hiding also moves the dialog far off to the left, besides making it invisible.
  EXPECT_EQ(pause->getPositionX(), -100000);
  EXPECT_EQ(calls, std::vector<std::string>{"resume"});
  EXPECT_EQ(app->m_nCurBGM, 1) << "the level's track (collect levels: type 0 + 1)";
}

TEST_F(DialogTest, WhatTheLevelStillAsksForInThePlayersWords) {
  // Goals at zero or below are left out; the rest are joined with commas and a final "and", with
  // the plural chosen by the count. For a boss the two goals of 7 give a single "7 more hits", not
  // 14. A piece without a word of its own is called "pieces".
  struct Case {
    std::vector<GoalLeft> open;
    bool boss;
    const char* text;
  } cases[] = {
      {{{CANDY_CAKE_0, 3}}, false, "3 more cakes"},
      {{{CANDY_RED, 1}, {CANDY_COVER_1, 12}}, false, "1 more red candy and 12 more ice"},
      {{{CANDY_BLUE, 0}, {CANDY_FISH_1, 2}, {CANDY_CANDLE_LIT, 1}, {CANDY_CHOCOLATE, 4}}, false,
       "2 more fish, 1 more candle and 4 more chocolates"},
      {{{CANDY_RED, 0}, {CANDY_YELLOW, -2}}, false, ""},
      {{{CANDY_RED, 7}, {CANDY_YELLOW, 7}}, true, "7 more hits to beat the boss"},
      {{{CANDY_BEE, 2}}, false, "2 more pieces"},
  };
  for (const auto& c : cases) EXPECT_EQ(missingGoalsText(c.open, c.boss), c.text);
}

// The continue and failed dialogs say what was still missing.
TEST_F(DialogTest, OutOfMovesAndFailedDialogsSayWhatIsMissing) {
  // Set before the dialogs are created, because their text is read below without running a frame.
  g_DialogHosts.game.missingGoals = [] { return std::string("3 more cakes"); };
  auto cont = ContinueLayer::create();
  auto failed = FailedLayer::create();
  for (eng::Node* dialog : {static_cast<eng::Node*>(cont.get()), static_cast<eng::Node*>(failed.get())}) {
    auto* text = find<eng::ui::Text>(dialog, "lblMissing");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "3 more cakes");
  }
}
