// GameApp on a headless director: launch settings, the seed override, the
// per-frame task queue, background and foreground, and the node builders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/desktop_host.hpp"
#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/label.hpp"
#include "engine/recording_audio_engine.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/text.hpp"

namespace {

// Runs a real GameApp on a headless director with one running scene and a temporary data folder.
// Tests call launch() with their options and then step time by hand with frames(), so nothing
// depends on the wall clock for its pace.
struct LaunchTest : ::testing::Test {
  std::filesystem::path dir;
  eng::headless::HeadlessBackend backend;
  eng::RecordingAudioEngine* audio = nullptr;
  std::unique_ptr<eng::Director> director;
  std::unique_ptr<GameApp> app;
  eng::Ref<eng::Scene> scene;

  void SetUp() override {
    char tmpl[] = "/tmp/glacey-launch-XXXXXX";
    dir = mkdtemp(tmpl);
    resetPlayerState();
    auto recording = std::make_unique<eng::RecordingAudioEngine>();
    // The backend takes ownership on the next line, so the plain pointer for later checks has to
    // be fetched before the move.
    audio = recording.get();
    backend.setAudioEngine(std::move(recording));
    director = eng::Director::create(backend);
    ASSERT_TRUE(director);
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }
  void TearDown() override {
    // The app was launched on this director, so it goes first. Its data folder is removed only
    // afterwards, because the app saves its settings on destruction.
    app.reset();
    director.reset();
    // A launch can leave a seed override and a resource root behind, and both outlive the app;
    // clearing them keeps tests independent of their order.
    clearRandomSeedOverride();
    setResourceRoot("");
    std::filesystem::remove_all(dir);
    resetPlayerState();
  }
  // The options come by value, so the folders set here replace the caller's without touching its
  // copy.
  void launch(LaunchOptions o) {
    o.dataDir = dir.string();
    o.resDir = GLACEY_RES_DIR;
    app = std::make_unique<GameApp>();
    ASSERT_TRUE(app->launch(*director, o));
  }
  // Each step is 1/60 s, so 60 frames make one second of game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoopStep(1.0f / 60.0f);
  }
};

}  // namespace

TEST_F(LaunchTest, SetsUpTheDirectorPlayerStateAndSeed) {
  LaunchOptions o;
  o.seed = 4242;
  // Choosing a level at launch changes the current level only; the highest available level stays
  // at 1 below.
  o.level = 7;
  launch(o);
  EXPECT_EQ(g_App, app.get());
  EXPECT_EQ(director->getWinSize().width, 648);
  EXPECT_EQ(director->getWinSize().height, 1151);
  EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
  EXPECT_EQ(g_nLevelIndex, 7);
  EXPECT_EQ(g_nAvailableLevelIndex, 1);
  EXPECT_EQ(resourceRoot(), GLACEY_RES_DIR);
  EXPECT_EQ(backend.getResourceRoot(), GLACEY_RES_DIR);
  EXPECT_GT(g_nPrevTime, 0);
  // Launch seeded with the override, so the next draws repeat a fresh seeding.
  long first = randomBelow(1000000);
  // With the override still set, this seeds with 4242 again. The comparison also requires that
  // launch draws no number after seeding, since `first` has to be the first of the sequence.
  seedRandomFromClock();
  EXPECT_EQ(randomBelow(1000000), first);

  app->soundInit();
  app->playBGM(BGM_MENU, true);
  EXPECT_EQ(audio->currentMusic(), "Glacey_res/music/menu.mp3");
  app->applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimating());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  app->applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimating());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(LaunchTest, InstallsTheDesktopHostWithTheAnalyticsFile) {
  LaunchOptions o;
  o.analyticsFile = (dir / "events.log").string();
  launch(o);
  ASSERT_NE(app->desktopHost(), nullptr);
  EXPECT_EQ(GGBridge::host(), app->desktopHost());
  // A new player's first free gift is ready; the desktop shows no adverts.
  EXPECT_TRUE(GGBridge::hasRewardVideoAds());
  EXPECT_EQ(GGBridge::rewardedGiftSecondsLeft(), 0);
  EXPECT_FALSE(GGBridge::showsAdverts());
  GGBridge::sendUMEvent(9, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "events.log"));
  // The toast is added to the running scene, so one extra child is the visible sign that the
  // host's toast presenter was connected.
  const size_t before = scene->getChildrenCount();
  GGBridge::showToast("Ads not yet.");
  EXPECT_EQ(scene->getChildrenCount(), before + 1);
  // Destroying the app must also detach its host, or the bridge would keep pointing at an object
  // that is gone.
  app.reset();
  EXPECT_EQ(GGBridge::host(), nullptr);
}

TEST_F(LaunchTest, SeedFromTheEnvironmentWhenNoFlag) {
  setenv("GLACEY_SEED", "31", 1);
  launch({});
  // The variable is needed only during launch and is removed at once so that later launches do not
  // pick it up.
  unsetenv("GLACEY_SEED");
  long first = randomBelow(1000000);
  // Seeding the C library generator directly shows that the value is passed on unchanged and that
  // randomBelow() draws from that generator.
  srand48(31);
  EXPECT_EQ(randomBelow(1000000), first);
}

TEST_F(LaunchTest, RewardFromAHostThreadLandsInTheNextFrame) {
  launch({});
  g_nCoin = 2;
  std::thread([] { GGBridge::rewardedVideoFinished(); }).join();
  EXPECT_EQ(g_nCoin, 2);
  // One frame is enough to run the queued report: 2 + 18 gives the 20 coins that must already be
  // in the store.
  frames(1);
  EXPECT_EQ(g_nCoin, 2 + REWARD_VIDEO_COINS);
  EXPECT_EQ(eng::SettingsStore::open((dir / "settings.txt").string()).getInt("Coins", 0), 20);
}

TEST_F(LaunchTest, ToastShowsForAMomentThenGoes) {
  launch({});
  const size_t before = scene->getChildrenCount();
  showToastOnScreen("Ads not yet.");
  ASSERT_EQ(scene->getChildrenCount(), before + 1);
  // The newest child with the same z order comes last, so back() is the toast's strip, and its
  // only child is the label.
  auto* strip = scene->getChildren().back().get();
  ASSERT_EQ(strip->getChildrenCount(), 1u);
  auto* label = dynamic_cast<eng::Label*>(strip->getChildren()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Ads not yet.");
  frames(60);  // one second: still there
  EXPECT_EQ(scene->getChildrenCount(), before + 1);
  frames(120);  // past 2 s and the fade
  EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(LaunchTest, StarBarAndLabelBuilders) {
  launch({});
  auto parent = eng::Node::create();
  // 149 * 6 / 150 is 5.96, which rounds down to 5, so the bar must stay visibly short of full one
  // star before the target.
  g_nStarCount = 149;
  g_nStarTargetCount = 150;
  initInterfaceInStarLevel(parent.get(), 400, false);
  ASSERT_EQ(parent->getChildrenCount(), 5u);
  const auto& kids = parent->getChildren();  // in drawing order: z 0 first, then the star and box at z 1
  EXPECT_FLOAT_EQ(kids[0]->getScaleX(), 6);     // background bar
  EXPECT_FLOAT_EQ(kids[1]->getScaleX(), 5);     // fill: 5 of 6 steps
  EXPECT_EQ(kids[1]->getColor(), eng::Color3B(255, 255, 0));
  auto* count = dynamic_cast<eng::Label*>(kids[2].get());
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->getString(), "149/150");
  EXPECT_FLOAT_EQ(kids[3]->getScaleX(), 0.5f);  // star
  EXPECT_EQ(kids[3]->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(kids[4]->getScaleX(), 0.7f);  // closed box

  auto text = eng::ui::Text::create("Level 3", "", 31);
  text->setPosition(20, 30);
  text->setScaleX(0.8f);
  parent->addChild(text, 4, 77);
  // The label takes the text's place under the same parent, keeping its tag, z order and scale.
  // The test's own reference keeps `text` alive after its removal, so its empty parent can still
  // be checked.
  auto label = ConvertUITextToLabel(text.get());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "Level 3");
  EXPECT_EQ(label->getParent(), parent.get());
  EXPECT_EQ(label->getTag(), 77);
  EXPECT_EQ(label->getLocalZOrder(), 4);
  EXPECT_FLOAT_EQ(label->getScaleX(), 0.8f);
  EXPECT_EQ(text->getParent(), nullptr);
}
