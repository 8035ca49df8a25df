// The game's own multi-key changes (a daily claim, a booster purchase, the
// desktop's free gift) killed at any moment leave the stored keys all old or
// all new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/desktop_gift.hpp"
#include "app/desktop_host.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/daily_rules.hpp"
#include "level/booster_catalogue.hpp"

namespace {

// Day zero for the claims and time zero for the gifts: the check functions below count changes by
// the distance of a stored time from here.
constexpr long kMidnight = 1767139200;  // 2025-12-31 00:00 UTC
constexpr long kDay = 24 * 3600;
// At 9 coins a hammer this pays for 11111 purchases, so the child doesn't run out of coins before
// it is killed.
constexpr int kStartCoins = 100000;

// Reads a list such as "1,1,4,1,1," where the comma after the last number adds no entry. The
// resize fills missing counts with 0, so a missing key reads as no boosters and callers can index
// up to BOOSTER_COUNT.
std::vector<int> boosterCounts(const eng::SettingsStore& store) {
  std::vector<int> counts;
  std::string list = store.getString("BoosterCount", "");
  for (size_t pos = 0; pos < list.size();) {
    size_t comma = list.find(',', pos);
    if (comma == std::string::npos) comma = list.size();
    counts.push_back(std::stoi(list.substr(pos, comma - pos)));
    pos = comma + 1;
  }
  counts.resize(BOOSTER_COUNT);
  return counts;
}

class SaveKillTest : public DialogTest {
 public:
  // One change through the game's own path; `i` counts from 0.
  void claim(int i) {
    // Each claim falls at 15:00 on the next day, and the reward day runs from 1 to DAILY_DAYS and
    // then starts again.
    now = kMidnight + i * kDay + 15 * 3600;
    claimDailyReward(app->settings(), i % DAILY_DAYS + 1, now);
  }
  void takeGift(int i) {
    // The clock moves before the request because the gift reads it to decide whether the cool-down
    // is over. No frame is stepped here, so the pending tasks are run by hand.
    giftNow = kMidnight + i * GIFT_COOLDOWN_SECONDS;
    GGBridge::showRewardVideoAds();
    GameApp::runPendingTasks();
  }
  void buyHammer(int) {
    screen->setTag(10006);
    auto dialog = BuyItemLayer::create();
    dialog->setInitInfo(BOOSTER_HAMMER);
    screen->addChild(dialog, 10);
    // The dialog needs frames to open before it can be tapped. It is removed straight after the
    // purchase, so dialogs don't pile up while the child loops.
    seconds(0.4f);
    tap(find(dialog.get(), "buttonBuy"));
    dialog->removeFromParent();
  }
  long giftNow = 0;
};

struct KillCase {
  const char* name;
  int startCoins;
  void (SaveKillTest::*change)(int);
  // Empty when the stored keys are a state the changes can reach.
  std::string (*torn)(const eng::SettingsStore&);
};

// The claims stored so far, read from the claim's day; the coins and
// boosters must be exactly their rewards.
std::string tornClaim(const eng::SettingsStore& store) {
  // The division drops the time of day: a Daily0 two days and 15 hours after kMidnight gives
  // (172800 + 54000) / 86400 + 1 = 3 claims. Without the key there were none, and the coins must
  // be 0.
  const int claims = store.hasKey("Daily0") ? (store.getInt("Daily0", 0) - static_cast<int>(kMidnight)) / kDay + 1 : 0;
  DailyReward sum;
  for (int i = 0; i < claims; ++i) {
    DailyReward r = dailyRewardFor(i % DAILY_DAYS + 1);
    sum.coins += r.coins;
    for (int b = 0; b < BOOSTER_COUNT; ++b) sum.boosters[b] += r.boosters[b];
  }
  const auto counts = boosterCounts(store);
  std::string torn;
  if (store.getInt("Coins", -1) != sum.coins) torn += " coins " + std::to_string(store.getInt("Coins", -1));
  for (int b = 0; b < BOOSTER_COUNT; ++b)
    if (counts[b] != sum.boosters[b]) torn += " booster " + std::to_string(b);
  return torn.empty() ? "" : "after " + std::to_string(claims) + " claims:" + torn;
}

std::string tornGift(const eng::SettingsStore& store) {
  // Each gift is taken one cool-down after the last, so the stored time alone tells how many there
  // were, and the coins must be that many rewards.
  const int gifts = store.hasKey("GiftTime")
                        ? (store.getInt("GiftTime", 0) - static_cast<int>(kMidnight)) / GIFT_COOLDOWN_SECONDS + 1
                        : 0;
  const int coins = store.getInt("Coins", -1);
  if (coins == gifts * REWARD_VIDEO_COINS) return "";
  return std::to_string(gifts) + " gifts with " + std::to_string(coins) + " coins";
}

// Coins and hammers together keep a constant worth: 3 hammers with 99973 coins make 99973 + 3 * 9
// = 100000. Coins taken without the hammer, or the reverse, break the sum.
std::string tornPurchase(const eng::SettingsStore& store) {
  const int bought = boosterCounts(store)[BOOSTER_HAMMER];
  const int coins = store.getInt("Coins", -1);
  if (coins + bought * BuyItemLayer::priceOf(BOOSTER_HAMMER, 1) == kStartCoins) return "";
  return std::to_string(bought) + " hammers with " + std::to_string(coins) + " coins left";
}

TEST_F(SaveKillTest, KilledMultiKeyChangeLeavesAllOldOrAllNew) {
  const KillCase cases[] = {
      {"daily claim", 0, &SaveKillTest::claim, tornClaim},
      {"booster purchase", kStartCoins, &SaveKillTest::buyHammer, tornPurchase},
      {"free gift", 0, &SaveKillTest::takeGift, tornGift},
  };
  // The desktop's free gift, on a clock that moves one cool-down a gift.
  DesktopHost desktop;
  DesktopGift gift(app->settings(), [this] { return giftNow; });
  desktop.setGift(&gift);
  const std::string path = (dir / "settings.txt").string();
  for (const auto& c : cases) {
    for (int round = 0; round < 24; ++round) {
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
      // Each round starts without a file, so a state left by the round before can't pass as this
      // one's result.
      std::filesystem::remove(path);
      int pipefd[2];
      ASSERT_EQ(pipe(pipefd), 0);
      // The child works on a copy of the launched app. Its changes never reach the parent's
      // memory, so each round's child begins from the same state.
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(pipefd[0]);
        GGBridge::setHost(c.torn == tornGift ? static_cast<HostServices*>(&desktop) : &host);
        g_nCoin = c.startCoins;
        for (auto& b : g_BoosterInfos) b.nCount = 0;
        app->saveSetting();
        // Loops until the kill. The child must never return into the test, where its copy of the
        // fixture would run TearDown and delete the directory the parent still reads; _exit avoids
        // that on a broken pipe too.
        for (int i = 0;; ++i) {
          (this->*c.change)(i);
          char one = 1;
          if (write(pipefd[1], &one, 1) != 1) _exit(4);
        }
      }
      // With the parent's write end closed, a child that dies early makes read return 0 and fails
      // the assert instead of blocking for ever.
      close(pipefd[1]);
      char byte;
      // Waits for one, two or three finished changes in turn, so the kill follows a first change
      // as well as later ones.
      for (int k = 0; k < 1 + round % 3; ++k) ASSERT_EQ(read(pipefd[0], &byte, 1), 1);
      // Somewhere inside the next change, a different place each round.
      usleep(static_cast<useconds_t>(round * 97 % 1500));
      kill(pid, SIGKILL);
      int status = 0;
      // The child has to be gone before the file is opened, so nothing can write to it while it is
      // checked.
      waitpid(pid, &status, 0);
      close(pipefd[0]);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed with " << WEXITSTATUS(status);
      auto store = eng::SettingsStore::open(path);
      ASSERT_TRUE(store.loadWarning().empty()) << store.loadWarning();
      EXPECT_EQ(c.torn(store), "");
    }
  }
}

}  // namespace
