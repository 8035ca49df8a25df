/*
 * Builds a complete game around each test: a headless backend, a director, a launched app and a
 * scene already running, so dialogs can be opened, touched and closed without a window. Time moves
 * only when a test steps frames, and wall-clock time comes from a member the test can change. What
 * the dialogs do leaves through hooks that append to vectors, which the tests then compare. SetUp
 * installs those hooks in global state that outlives a test, so TearDown has to undo each of them.
 */
#pragma once
// A launched GameApp on the headless backend with a manual clock, a
// scripted host, recording audio, a wall clock under the test's control and
// recording screen hooks; dialogs are added to a plain running scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/host_services.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/back_key.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/layer.hpp"
#include "engine/recording_audio_engine.hpp"
#include "engine/scene.hpp"
#include "engine/settings_store.hpp"
#include "engine/ui/widget.hpp"

// Keeps its own log, separate from the fixture's `calls`: requests to the platform land here,
// while calls to the game, map and loading hooks land in the fixture.
struct ScriptedHost : HostServices {
  std::vector<std::string> calls;
  bool interstitial = true;
  bool video = true;
  void showToast(const std::string& text) override { calls.push_back("toast " + text); }
  void sendLevelLog(int, int) override {}
  bool hasInterstitial() override { return interstitial; }
  bool hasRewardVideoAds() override { return video; }
  void showRewardVideoAds() override { calls.push_back("video"); }
  void delayShowInterstitial(float, int) override { calls.push_back("interstitial"); }
  void rateApp() override { calls.push_back("rate"); }
  void exitAlert() override {}
  void showPopWindow() override {}
  // Compares whole entries, so a toast must be given with its "toast " prefix and its full text; a
  // part of the text counts 0.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/glacey-dialogs-XXXXXX";
    dir = mkdtemp(tmpl);
    resetPlayerState();
    g_nGeneralLifeTime = 0;
    auto recording = std::make_unique<eng::RecordingAudioEngine>();
    // The raw pointer is taken before the move; the backend owns the engine from then on, and the
    // tests only read the recorded calls through it.
    audio = recording.get();
    backend.setAudioEngine(std::move(recording));
    director = eng::Director::create(backend);
    ASSERT_TRUE(director);
    GGBridge::setHost(&host);
    app = std::make_unique<GameApp>();
    LaunchOptions options;
    options.dataDir = dir.string();
    options.resDir = GLACEY_RES_DIR;
    options.seed = 7;
    ASSERT_TRUE(app->launch(*director, options));
    app->soundInit(*audio);
    setDialogClock([this] { return now; });
    g_DialogHosts = {};
    // Records where a dialog sends the player; the plain scene stays.
    g_DialogHosts.loadingScene = [this](int destination) {
      destinations.push_back(destination);
      // The empty reference means there is no scene to switch to, so a test can press play and
      // still inspect the dialog afterwards.
      return eng::Ref<eng::Scene>();
    };
    g_DialogHosts.game.add5Moves = [this] { calls.push_back("add5Moves"); };
    g_DialogHosts.game.showFailed = [this](int final) { calls.push_back("showFailed " + std::to_string(final)); };
    g_DialogHosts.game.updateBooster = [this] { calls.push_back("updateBooster"); };
    g_DialogHosts.game.onResumeClicked = [this] { calls.push_back("resume"); };
    g_DialogHosts.endProgram = [this] { calls.push_back("end"); };
    scene = eng::Scene::create();
    screen = eng::Layer::create();
    // Stands for a screen: the back key goes through the one rule.
    screen->setKeyboardEnabled(true);
    screen->setOnKeyReleased([this](eng::KeyCode key) {
      if (key == eng::KeyCode::Back) backOutcomes.push_back(backKeyOnDialogs(scene.get()));
    });
    scene->addChild(screen);
    director->runWithScene(scene);
    frames(1);
  }
  void TearDown() override {
    // The hooks and the clock capture this fixture, so they are emptied before the objects they
    // use are torn down. Scene references and the app go before the director they were started on.
    g_DialogHosts = {};
    setDialogClock({});
    screen = nullptr;
    scene = nullptr;
    app.reset();
    director.reset();
    GGBridge::setHost(nullptr);
    setResourceRoot("");
    std::filesystem::remove_all(dir);
    resetPlayerState();
  }

  // The map's slots, as the level map sets them while it lives.
  void openMapHooks() {
    // Separate from SetUp because the map hooks are set only by the tests that need a map; the
    // others run with them empty.
    screen->setTag(10005);
    g_DialogHosts.map.startUpdate = [this] { calls.push_back("mapStartUpdate"); };
    g_DialogHosts.map.runPendingAction = [this] { calls.push_back("pending"); };
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoopStep(clock.step(1.0f / 60.0f));
  }
  // Adds a half before truncating so that a float product just below a whole number doesn't lose a
  // frame: 0.15 s gives 9 frames and 0.3 s gives 18.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  eng::Vec2 centreOf(eng::Node* node) {
    eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
  }
  // A press and release on the widget's centre.
  void tap(eng::Node* node) {
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_NE(node, nullptr);
    eng::Vec2 at = centreOf(node);
    backend.queueTouch(eng::TouchPhase::Began, 1, at);
    // The press gets a frame of its own before the release is queued, so a tap moves time on by
    // two frames.
    frames(1);
    backend.queueTouch(eng::TouchPhase::Ended, 1, at);
    frames(1);
  }
  void press(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    backend.queueTouch(eng::TouchPhase::Began, 1, centreOf(node));
    frames(1);
  }
  template <class T = eng::Node>
  T* find(eng::Node* root, const std::string& name) {
    return eng::ui::Widget::findByName<T>(root, name);
  }
  // The stored settings as they are on disk now.
  eng::SettingsStore stored() const { return eng::SettingsStore::open((dir / "settings.txt").string()); }
  // Counts since the fixture was built and is never reset, so tests take a value before the action
  // and compare the difference.
  int clicks() const { return static_cast<int>(audio->callsNamed("playEffect").size()); }

  std::filesystem::path dir;
  eng::headless::HeadlessBackend backend;
  eng::RecordingAudioEngine* audio = nullptr;
  eng::ManualClock clock;
  std::unique_ptr<eng::Director> director;
  std::unique_ptr<GameApp> app;
  ScriptedHost host;
  eng::Ref<eng::Scene> scene;
  eng::Ref<eng::Layer> screen;
  long now = 1767139200 + 12 * 3600;  // 2025-12-31 12:00 UTC
  std::vector<int> destinations;
  std::vector<std::string> calls;
  std::vector<BackKeyOutcome> backOutcomes;  // what each back key did on the stand-in screen
};
