// map_shots OUTDIR: renders the title, loading and map screens offscreen
// through the SDL backend into OUTDIR/*.png, for people to look at (the
// pictures in docs/map/ come from here). Not a test: nothing is checked.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "app/game_app.hpp"
#include "app/loading_layer.hpp"
#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "dialogs/dialog_clock.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "level/level_classification.hpp"
#include "map/level_layer.hpp"
#include "sdl_backend.hpp"

namespace {

// A row drives one pass of the loop in main: a fresh game is launched, setUp changes the player
// state if it is given, scene builds the screen, and after `frames` steps the picture is saved.
// The scene is a function because it can be built only once the app runs and the state is set.
struct Shot {
  const char* file;
  int frames;
  std::function<void(GameApp&)> setUp;  // player state before the scene is made
  std::function<eng::Ref<eng::Scene>()> scene;
};

// Today's daily reward already taken.
void dailyTaken(GameApp& app) {
  // With the day's reward marked as taken, its dialog does not open with the map and cover the
  // picture.
  app.settings().setInt("Daily0", static_cast<int>(localMidnight(dialogNow())));
  app.settings().setInt("Daily_Number", 3);
}

// Levels up to `available` unlocked, the ones below it won with 1..3 stars.
void progress(GameApp& app, int available) {
  dailyTaken(app);
  g_nAvailableLevelIndex = available;
  // One below the newest level, as after winning it: the map then focuses on `available` itself.
  g_nLevelIndex = available - 1;
  g_nCoin = 1234;
  // As 7 leaves 1 when divided by 3, the stars run 2, 3, 1, 2, 3, 1 from level 1 on.
  for (int l = 1; l < available; ++l) g_nLevelStars[l] = 1 + (l * 7) % 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: map_shots OUTDIR\n";
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);

  const Shot shots[] = {
      {"title_loading.png", 1, nullptr, [] { return MenuLayer::scene(); }},
      {"title.png", 90, nullptr, [] { return MenuLayer::scene(); }},
      {"loading.png", 30, nullptr, [] { return LoadScene::scene(LAYER_MAP); }},
      {"map_first_start.png", 40, nullptr, [] { return LevelLayer::scene(); }},
      {"map_new_player.png", 90, dailyTaken, [] { return LevelLayer::scene(); }},
      {"map_progress.png", 90, [](GameApp& app) { progress(app, 27); }, [] { return LevelLayer::scene(); }},
      {"map_next_level.png", 200, [](GameApp& app) { progress(app, 8); },
       [] {
         auto scene = LevelLayer::scene();
         // The layer exists only once scene() has run, so the action is set on it afterwards. The
         // 200 frames, over three seconds, give the offered level's dialog time to open.
         LevelLayer::g_levellayer->m_nPendingAction = PENDING_NEXT;
         return scene;
       }},
      {"map_all_unlocked.png", 90,
       [](GameApp& app) {
         progress(app, 150);
         g_nLevelIndex = 150;
       },
       [] { return LevelLayer::scene(); }},
  };

  for (const Shot& shot : shots) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array, made anew
    // for each shot.
    char tmpl[] = "/tmp/glacey-shots-XXXXXX";
    const std::string data = mkdtemp(tmpl);
    eng::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    options.resourceRoot = GLACEY_RES_DIR;
    std::string error;
    auto backend = eng::SdlBackend::create(options, error);
    if (!backend) {
      std::cerr << "map_shots: " << error << "\n";
      return 1;
    }
    auto director = eng::Director::create(*backend);
    {
      GameApp app;
      LaunchOptions launch;
      launch.dataDir = data;
      launch.resDir = GLACEY_RES_DIR;
      launch.seed = 3;
      if (!app.launch(*director, launch)) return 1;
      initialize();
      // After launch and before the scene is built, because the map reads this state as it opens.
      if (shot.setUp) shot.setUp(app);
      director->runWithScene(shot.scene());
      eng::ManualClock clock;
      for (int i = 0; i < shot.frames; ++i) director->mainLoopStep(clock.step(1.0f / 60.0f));
      if (!backend->saveScreenshot(out + "/" + shot.file, error)) {
        std::cerr << "map_shots: " << shot.file << ": " << error << "\n";
        return 1;
      }
      // An empty scene and one more step make the shot's scene leave while the app and director
      // still exist.
      director->replaceScene(eng::Scene::create());
      director->mainLoopStep(clock.step(1.0f / 60.0f));
    }
    director.reset();
    backend.reset();
    std::filesystem::remove_all(data);
    // The player state is global and outlives the app: without this, the stars of levels 8 to 26
    // from map_progress would show up in map_next_level.
    resetPlayerState();
    std::cout << out << "/" << shot.file << "\n";
  }
  return 0;
}
