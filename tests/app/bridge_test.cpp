// Host bridge with no host, with a scripted host, the reward report from
// another thread, the desktop host's analytics file and its free gift.
#include <thread>

#include "app/ads_control.hpp"
#include "app/desktop_gift.hpp"
#include "app/desktop_host.hpp"
#include "app/gg_bridge.hpp"
#include "app/host_services.hpp"
#include "app_fixture.hpp"

namespace {

// Records each forwarded call as one line of text, so a test can compare content and order in a
// single check. The one `ads` flag answers both availability questions.
struct ScriptedHost : HostServices {
  std::vector<std::string> calls;
  bool ads = true;
  void showToast(const std::string& text) override { calls.push_back("toast " + text); }
  void sendLevelLog(int level, int kind) override {
    calls.push_back("log " + std::to_string(level) + " " + std::to_string(kind));
  }
  bool hasInterstitial() override { return ads; }
  bool hasRewardVideoAds() override { return ads; }
  void showRewardVideoAds() override { calls.push_back("video"); }
  void delayShowInterstitial(float d, int k) override {
    calls.push_back("interstitial " + std::to_string(d) + " " + std::to_string(k));
  }
  void rateApp() override { calls.push_back("rate"); }
  void exitAlert() override { calls.push_back("exit"); }
  void showPopWindow() override { calls.push_back("pop"); }
};

}  // namespace

TEST(Bridge, WithoutAHostEveryCallIsANoOp) {
  // The bridge's host is shared by the whole process, so it is cleared first rather than relying
  // on what an earlier test left.
  GGBridge::setHost(nullptr);
  GGBridge::showToast("Ads not yet.");
  GGBridge::sendUMEvent(3, 1);
  GGBridge::showRewardVideoAds();
  AdsControl::delayFullAds(0.3f, 0);
  GGBridge::rateApp();
  GGBridge::exitCP();
  GGBridge::showPopWindow();
  EXPECT_FALSE(GGBridge::hasInterstitialAd());
  EXPECT_FALSE(GGBridge::hasRewardVideoAds());
}

TEST(Bridge, ForwardsToTheHost) {
  ScriptedHost host;
  GGBridge::setHost(&host);
  EXPECT_TRUE(GGBridge::hasRewardVideoAds());
  EXPECT_TRUE(GGBridge::hasInterstitialAd());
  GGBridge::showRewardVideoAds();
  GGBridge::sendUMEvent(12, 2);
  AdsControl::delayFullAds(0.5f, 0);
  // A null text must reach the host as an empty string; it shows up below as "toast " with nothing
  // after the space.
  GGBridge::showToast(nullptr);
  GGBridge::rateApp();
  GGBridge::exitCP();
  GGBridge::showPopWindow();
  // Flipping the flag after earlier queries shows that the bridge asks the host each time instead
  // of remembering an answer.
  host.ads = false;
  EXPECT_FALSE(GGBridge::hasRewardVideoAds());
  // The bridge is given the address of a local object, so it must let go before this function
  // returns.
  GGBridge::setHost(nullptr);
  // std::to_string prints a float with six decimals, hence 0.5 appears as "0.500000".
  EXPECT_EQ(host.calls, (std::vector<std::string>{"video", "log 12 2", "interstitial 0.500000 0", "toast ", "rate",
                                                  "exit", "pop"}));
}

TEST_F(AppTest, RewardReportsAreAppliedOnTheMainThreadAndStored) {
  relaunch();
  g_nCoin = 5;
  int listenerCalls = 0;
  app->setCoinListener([&] { ++listenerCalls; });
  std::thread hostThread([] {
    GGBridge::rewardedVideoFinished();
    GGBridge::rewardedVideoFinished();
  });
  // Joining first means both reports have been made before the coin count is checked, so the
  // result does not depend on thread timing.
  hostThread.join();
  EXPECT_EQ(g_nCoin, 5);  // nothing until the main thread's next frame
  GameApp::runPendingTasks();
  EXPECT_EQ(g_nCoin, 5 + 2 * REWARD_VIDEO_COINS);
  // Reading through a newly opened store shows the coins reached the file. 41 is 5 + 2 * 18, which
  // ties this check to a reward of 18 coins.
  EXPECT_EQ(reopen().getInt("Coins", 0), 41);
  EXPECT_EQ(listenerCalls, 2);
  GameApp::runPendingTasks();  // each report is applied once
  EXPECT_EQ(g_nCoin, 41);
}

TEST_F(AppTest, DesktopHostOffersNoAdsAndLogsOnlyWhenAsked) {
  DesktopHost quiet;
  quiet.sendLevelLog(3, 0);  // goes nowhere
  EXPECT_FALSE(quiet.hasRewardVideoAds());
  EXPECT_FALSE(quiet.hasInterstitial());

  const std::string file = (dir / "events.log").string();
  DesktopHost host(file);
  GGBridge::setHost(&host);
  std::vector<std::string> toasts;
  host.setToastPresenter([&](const std::string& t) { toasts.push_back(t); });
  int exits = 0;
  host.setExitQuestion([&] { ++exits; });
  GGBridge::sendUMEvent(4, 0);
  GGBridge::sendUMEvent(4, 1);
  GGBridge::sendUMEvent(5, 2);
  GGBridge::showToast("Ads not yet.");
  GGBridge::exitCP();
  GGBridge::rateApp();
  // The host object still exists while the file is read, so its lines must be written out as they
  // are logged, not on destruction.
  GGBridge::setHost(nullptr);

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // rfind with position 0 is a starts-with test: it returns 0 only if the line begins with this
  // text. What follows the last space is left unchecked.
  EXPECT_EQ(lines[0].rfind("level 4 start 0 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("level 4 win 1 ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("level 5 fail 2 ", 0), 0u) << lines[2];
  EXPECT_EQ(toasts, std::vector<std::string>{"Ads not yet."});
  EXPECT_EQ(exits, 1);
}

// The desktop gift over a stored "GiftTime": ready, taken, the wait kept by a
// new launch, and a clock set back (the wait never exceeds one cool-down).
TEST_F(AppTest, TheDesktopGiftCoolsDownAcrossARestartAndAClockSetBack) {
  long now = 1'700'000'000;
  GameApp& first = relaunch();
  DesktopHost host;
  // The clock is captured by reference, so changing `now` moves the gift's time without any
  // waiting.
  auto gift = std::make_unique<DesktopGift>(first.settings(), [&now] { return now; });
  host.setGift(gift.get());
  GGBridge::setHost(&host);

  EXPECT_TRUE(GGBridge::hasRewardVideoAds());
  GGBridge::showRewardVideoAds();
  GameApp::runPendingTasks();
  EXPECT_EQ(g_nCoin, REWARD_VIDEO_COINS);
  EXPECT_EQ(reopen().getInt("Coins", 0), REWARD_VIDEO_COINS);  // saved at once
  EXPECT_EQ(GGBridge::rewardedGiftSecondsLeft(), GIFT_COOLDOWN_SECONDS);
  // Not ready: "showing" it again gives nothing.
  now += 600;
  EXPECT_FALSE(GGBridge::hasRewardVideoAds());
  GGBridge::showRewardVideoAds();
  // Running the queue gives a wrongly granted reward the chance to land before the count is
  // checked.
  GameApp::runPendingTasks();
  EXPECT_EQ(g_nCoin, REWARD_VIDEO_COINS);

  // A new launch keeps the wait.
  gift.reset();
  // The old gift was built on the first app's settings, so it is destroyed before relaunch()
  // destroys that app. Until setGift() is called again the host holds the old gift's address, so
  // no gift call may come in between.
  GameApp& second = relaunch();
  gift = std::make_unique<DesktopGift>(second.settings(), [&now] { return now; });
  host.setGift(gift.get());
  EXPECT_EQ(GGBridge::rewardedGiftSecondsLeft(), GIFT_COOLDOWN_SECONDS - 600);

  // Moves add up from row to row. With a cool-down of C, C - 600 is left at first; a day back
  // would make that C + 85800, which is cut to C. Moving C - 1 forward must then leave 1, so the
  // wait has to restart from the set-back clock: capping the displayed value alone would not give
  // 1.
  struct Case {
    long move;  // seconds the clock moves
    int left;
  } cases[] = {
      {-86400, GIFT_COOLDOWN_SECONDS},       // set back a day: one cool-down from now
      {GIFT_COOLDOWN_SECONDS - 1, 1},
      {1, 0},
  };
  for (const auto& c : cases) {
    now += c.move;
    EXPECT_EQ(GGBridge::rewardedGiftSecondsLeft(), c.left) << "after moving " << c.move;
  }
  EXPECT_TRUE(GGBridge::hasRewardVideoAds());
  GGBridge::setHost(nullptr);
  // `gift` is declared after `host` and so is destroyed first; the host must drop its pointer
  // before that.
  host.setGift(nullptr);
}
