/*
 * Starts and tears down a game around each test and steps it by hand. Setup resets the global
 * player state, builds a director on the headless backend and launches the app on it with a fixed
 * seed. The input helpers queue events in that same backend and then step the loop, as the scene
 * helper does, through frames().
 */
#include "map_world.hpp"

#include <unistd.h>

#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/lives.hpp"
#include "engine/touch.hpp"
#include "level/level_classification.hpp"
#include "map/level_layer.hpp"

void MapWorld::SetUp() {
  char tmpl[] = "/tmp/glacey-map-XXXXXX";
  dir = mkdtemp(tmpl);
  resetPlayerState();
  g_nGeneralLifeTime = 0;
  setDialogClock([] { return kNow; });
  director = eng::Director::create(backend);
  ASSERT_TRUE(director);
  runScene(eng::Scene::create());
  LaunchOptions options;
  options.dataDir = dir.string();
  options.resDir = GLACEY_RES_DIR;
  options.seed = 7;
  app = std::make_unique<GameApp>();
  ASSERT_TRUE(app->launch(*director, options));
  initialize();
  g_nPrevTime = kNow;
  // Today's daily reward is taken, so no calendar slides over the map.
  app->settings().setInt("Daily0", static_cast<int>(localMidnight(kNow)));
  app->settings().setInt("Daily_Number", 1);
}

// Runs even when an ASSERT in SetUp stopped it early, so app or director may still be null. The
// app goes first because it was launched on the director.
void MapWorld::TearDown() {
  app.reset();
  director.reset();
  g_DialogHosts = {};
  setDialogClock(nullptr);
  clearRandomSeedOverride();
  setResourceRoot("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  resetPlayerState();
}

void MapWorld::frames(int n) {
  for (int i = 0; i < n; ++i) director->mainLoopStep(1.0f / 60.0f);
}

void MapWorld::runScene(eng::Ref<eng::Scene> scene) {
  director->replaceScene(scene);
  frames(1);
}

LevelLayer* MapWorld::openMap() {
  runScene(LevelLayer::scene());
  return LevelLayer::g_levellayer;
}

LevelButton* MapWorld::buttonFor(int level) {
  LevelLayer* map = LevelLayer::g_levellayer;
  if (!map) return nullptr;
  // A button's level is its segment's first level plus its index: with first level 21, button 3 is
  // level 24.
  for (int s = 0; s < map->m_arrSegments.count(); ++s) {
    BgSegment* segment = map->m_arrSegments.get(s);
    for (int i = 0; i < segment->buttonCount(); ++i)
      if (segment->m_nFirstLevel + i == level) return segment->button(i);
  }
  return nullptr;
}

// Press and release share touch id 1 and get a frame each.
void MapWorld::tap(eng::Vec2 at) {
  backend.queueTouch(eng::TouchPhase::Began, 1, at);
  frames(1);
  backend.queueTouch(eng::TouchPhase::Ended, 1, at);
  frames(1);
}

void MapWorld::backKey() {
  backend.queueKeyRelease(eng::KeyCode::Back);
  frames(1);
}
