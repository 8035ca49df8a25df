// The one back-key rule over every dialog: the topmost dialog is closed as
// its close button would; a dialog without one keeps the key; the key never
// reaches a second dialog or the screen in the same press.
#include <functional>

#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/no_lives_layer.hpp"
#include "dialogs/pause_layer.hpp"
#include "dialogs/rate_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/target_layer.hpp"
#include "dialog_fixture.hpp"

namespace {

// Presses the back key over many kinds of dialog and checks what the press did. kCases pairs a
// factory for a dialog with the outcome the key handling should report and the effect to look for.
// The first test walks that table: it adds the dialog to the screen, lets it run, queues one key
// release and lets time pass. The other tests cover nested, leaving and hidden dialogs. What
// happened is read from the fixture's calls, destinations and backOutcomes lists, which have to be
// cleared between cases.
enum class Effect { CLOSED, SHOWS_FAILED, GOES_TO_MAP, RESUMES, STAYS };

// Outcome and effect are separate because one outcome covers several effects: CLOSED_DIALOG is
// expected for pause, which resumes the game, and for failed, which goes to the map.
struct BackCase {
  const char* name;
  // A function rather than a ready dialog: the table is built before the tests start, while a
  // dialog has to be made inside the running fixture.
  std::function<eng::Ref<eng::Node>()> make;
  BackKeyOutcome outcome;
  Effect effect;
};

const BackCase kCases[] = {
    {"level start", [] { return eng::Ref<eng::Node>(TargetLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"notice", [] { return eng::Ref<eng::Node>(ErrDlg::create()); }, BackKeyOutcome::CLOSED_DIALOG, Effect::CLOSED},
    {"settings", [] { return eng::Ref<eng::Node>(SettingLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"coin shop", [] { return eng::Ref<eng::Node>(BuyCoinLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"booster shop", [] { return eng::Ref<eng::Node>(BuyItemLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"star box", [] { return eng::Ref<eng::Node>(GetItemLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"out of lives",
     [] {
       g_nLife = 0;  // else it closes itself at once
       g_nGeneralLifeTime = 3600;
       return eng::Ref<eng::Node>(NoLivesLayer::create());
     },
     BackKeyOutcome::CLOSED_DIALOG, Effect::CLOSED},
    {"daily reward", [] { return eng::Ref<eng::Node>(DailyLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"rate (later)", [] { return eng::Ref<eng::Node>(RateLayer::create()); }, BackKeyOutcome::CLOSED_DIALOG,
     Effect::CLOSED},
    {"continue (no thanks)", [] { return eng::Ref<eng::Node>(ContinueLayer::create()); },
     BackKeyOutcome::CLOSED_DIALOG, Effect::SHOWS_FAILED},
    {"failed (to the map)", [] { return eng::Ref<eng::Node>(FailedLayer::create()); },
     BackKeyOutcome::CLOSED_DIALOG, Effect::GOES_TO_MAP},
    {"pause (resume)",
     [] {
       auto p = PauseLayer::create();
       // Put in its shown state first, since a hidden pause dialog does not count as the topmost
       // one.
       if (p) p->showPause();
       return eng::Ref<eng::Node>(p);
     },
     BackKeyOutcome::CLOSED_DIALOG, Effect::RESUMES},
    {"level complete (next or replay only)",
     [] { return eng::Ref<eng::Node>(CompleteLayer::create(LevelResult{100, 1, true})); },
     BackKeyOutcome::DIALOG_KEEPS, Effect::STAYS},
};

TEST_F(DialogTest, BackKeyClosesExactlyTheTopmostDialogOfEveryKind) {
  openMapHooks();
  for (const BackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    destinations.clear();
    backOutcomes.clear();
    // This reference keeps the dialog alive after it leaves the screen, so getParent() can still
    // be asked below.
    eng::Ref<eng::Node> dialog = c.make();
    ASSERT_TRUE(dialog);
    screen->addChild(dialog, 100);
    seconds(0.5f);
    backend.queueKeyRelease(eng::KeyCode::Back);
    // Long enough for the slowest effect in the table: the continue dialog reports showFailed
    // about 1.3 seconds after it is closed.
    seconds(1.5f);
    // One press must give one outcome; stopping here also guards the index on the next line.
    ASSERT_EQ(backOutcomes.size(), 1u);
    EXPECT_EQ(backOutcomes[0], c.outcome);
    // Compares the start of the string, because a recorded call may carry an argument:
    // "showFailed" has to match "showFailed 1".
    auto called = [&](const std::string& what) {
      for (const auto& s : calls)
        if (s.rfind(what, 0) == 0) return true;
      return false;
    };
    switch (c.effect) {
      case Effect::CLOSED: EXPECT_EQ(dialog->getParent(), nullptr); break;
      case Effect::SHOWS_FAILED: EXPECT_TRUE(called("showFailed")); break;
      case Effect::GOES_TO_MAP: EXPECT_EQ(destinations, std::vector<int>{dialog_dest::MAP}); break;
      case Effect::RESUMES: EXPECT_TRUE(called("resume")); break;
      case Effect::STAYS:
        EXPECT_NE(dialog->getParent(), nullptr);
        EXPECT_TRUE(destinations.empty());
        break;
    }
    // Dialogs that stay attached, such as level complete, would otherwise still be on screen in
    // the next case.
    if (dialog->getParent()) dialog->removeFromParent(true);
    // Undoes the zero lives set by the "out of lives" factory, so later dialogs start with lives
    // in hand.
    g_nLife = 5;
    frames(1);
  }
  // Nothing open: the screen's own action is due.
  backOutcomes.clear();
  backend.queueKeyRelease(eng::KeyCode::Back);
  frames(1);
  EXPECT_EQ(backOutcomes, std::vector<BackKeyOutcome>{BackKeyOutcome::NO_DIALOG});
}

TEST_F(DialogTest, BackKeyOnNestedShopsClosesOnlyTheInnerOne) {
  auto boosters = BuyItemLayer::create();
  screen->addChild(boosters, 10);
  seconds(0.5f);
  auto coins = BuyCoinLayer::create();
  // The coin shop is a child of the booster shop, not its neighbour on the screen, so the search
  // for the topmost dialog has to go down into dialogs.
  boosters->addChild(coins, 100);  // opened from the booster shop, on top of it
  seconds(0.5f);
  EXPECT_EQ(topmostDialog(scene.get()), coins.get());
  backend.queueKeyRelease(eng::KeyCode::Back);
  seconds(1.0f);
  EXPECT_EQ(coins->getParent(), nullptr);
  EXPECT_NE(boosters->getParent(), nullptr);
  // A second press while a dialog slides out does not reach the one below it.
  auto settings = SettingLayer::create();
  screen->addChild(settings, 1000);
  seconds(0.5f);
  backend.queueKeyRelease(eng::KeyCode::Back);
  // A single frame lets the first press take effect while the settings dialog is still sliding
  // out, so the second press arrives in the middle of its exit.
  frames(1);
  backend.queueKeyRelease(eng::KeyCode::Back);
  seconds(1.0f);
  EXPECT_EQ(settings->getParent(), nullptr);
  EXPECT_NE(boosters->getParent(), nullptr);
  // With the settings dialog gone, the same key now reaches the booster shop.
  backend.queueKeyRelease(eng::KeyCode::Back);
  seconds(1.0f);
  EXPECT_EQ(boosters->getParent(), nullptr);
}

TEST_F(DialogTest, HiddenDialogsAreNotOnTop) {
  auto pause = PauseLayer::create();
  // Added at order 1000, above the start dialog's 100. Order alone would make it the topmost, so
  // the check below fails if hidden dialogs are not passed over.
  screen->addChild(pause, 1000);
  pause->hidePause();  // as the game screen keeps it between pauses
  auto start = TargetLayer::create();
  screen->addChild(start, 100);
  frames(1);
  EXPECT_EQ(topmostDialog(scene.get()), start.get());
}

}  // namespace
