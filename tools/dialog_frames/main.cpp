// glacey-dialog-frames: opens each dialog over a plain scene, lets it play
// for a while and writes one PNG per dialog, offscreen (no display needed).
//   glacey-dialog-frames [--res-dir R] [--out DIR] [--only NAME]
// The player state is a fixed example (a throwaway data folder), so the
// pictures repeat exactly.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/daily_rules.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/pause_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/star_box.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/director.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "level/booster_catalogue.hpp"
#include "frame_recorder.hpp"

namespace {

// 1767139200 is 20453 whole days of 86400 seconds, so it is a midnight in UTC, and the added 43200
// seconds make it noon. The hour holds only because main() sets the time zone to UTC.
constexpr long kNoon = 1767139200 + 12 * 3600;  // a fixed day, 12:00 UTC

// One picture to take. `name` is both what --only is compared with and the stem of the PNG file;
// `seconds` becomes a number of steps of 1/60 second.
struct Frame {
  const char* name;
  float seconds;  // how long the dialog plays before the picture
  // Builds the dialog into `screen` (the plain scene's layer).
  std::function<void(eng::Node* screen)> open;
};

// Runs before every picture, because the openers overwrite these globals (level_complete sets the
// level to 12, for one). Without it a picture would depend on the ones taken before it, and --only
// could give a different result from a full run.
void resetExample() {
  resetPlayerState();
  g_nLevelIndex = 1;
  g_nLevelStars[1] = 2;
  g_nCoin = 57;
  g_nLife = 3;
  for (auto& b : g_BoosterInfos) b.nCount = 1;
}

// The table in the order the pictures are taken. Building it opens nothing: each lambda runs when
// main() calls `open`, after the app has launched and the example state is reset, so it can use
// g_App and change the globals it needs.
std::vector<Frame> frames() {
  return {
      {"level_start", 1.0f, [](eng::Node* s) { s->addChild(TargetLayer::create(), 100, 10003); }},
      {"level_complete", 3.5f,
       [](eng::Node* s) {
         g_nLevelIndex = 12;
         s->addChild(CompleteLayer::create(LevelResult{23456, 3, true}), 100000);
       }},
      {"continue", 1.0f, [](eng::Node* s) { s->addChild(ContinueLayer::create(), 100000); }},
      {"failed", 1.0f, [](eng::Node* s) { s->addChild(FailedLayer::create(), 100000); }},
      {"buy_booster", 1.0f,
       [](eng::Node* s) {
         auto d = BuyItemLayer::create();
         d->setInitInfo(1);
         s->addChild(d, 10);
       }},
      {"get_coins", 1.0f, [](eng::Node* s) { OnBuyCoin(s, eng::Vec2(0, 0)); }},
      {"daily_claim", 1.2f,
       [](eng::Node* s) {
         // The stored day is the midnight before the clock's day, 86400 seconds back. Both keys
         // are written before init_daily_calc, which is handed these settings, and both daily
         // entries write both, so neither relies on the other.
         g_App->settings().setInt("Daily0", static_cast<int>(localMidnight(kNoon) - 86400));
         g_App->settings().setInt("Daily_Number", 4);
         init_daily_calc(g_App->settings(), kNoon);
         s->addChild(DailyLayer::create(), 101);
       }},
      {"daily_countdown", 1.0f,
       [](eng::Node* s) {
         // Here the stored midnight is that of the clock's own day, the difference from
         // daily_claim.
         g_App->settings().setInt("Daily0", static_cast<int>(localMidnight(kNoon)));
         g_App->settings().setInt("Daily_Number", 6);
         init_daily_calc(g_App->settings(), kNoon);
         s->addChild(DailyLayer::create(), 101);
       }},
      {"star_box", 1.0f,
       [](eng::Node* s) {
         // The count is 50 past the target. No dialog is created here; that is left to
         // checkGetItemByStar.
         g_nStarCount = 1750;
         g_nStarTargetCount = 1700;
         checkGetItemByStar(s);
       }},
      {"pause", 0.5f,
       [](eng::Node* s) {
         auto p = PauseLayer::create();
         s->addChild(p, 1000);
         p->showPause();
       }},
      {"settings", 1.0f, [](eng::Node* s) { s->addChild(SettingLayer::create(), 10000); }},
      {"rate", 2.4f,
       [](eng::Node* s) {
         g_nLevelIndex = 30;
         s->addChild(CompleteLayer::create(LevelResult{9000, 2, true}), 100000);
       }},
      {"exit_question", 1.0f,
       [](eng::Node* s) {
         auto d = ErrDlg::create();
         d->setType(ERRDLG_EXIT);
         s->addChild(d, 1000, 10002);
       }},
      {"all_levels_done", 1.0f,
       [](eng::Node* s) {
         auto d = ErrDlg::create();
         d->setType(ERRDLG_ALL_DONE);
         s->addChild(d, 1000, 10001);
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const FrameToolArgs args =
      parseFrameToolArgs(argc, argv, "glacey-dialog-frames", "glacey-dialog-frames [--res-dir R] [--out DIR] [--only NAME]",
                         GLACEY_RES_DIR_DEFAULT, "dialog-frames");
  const std::string& resDir = args.resDir;
  const std::string& outDir = args.outDir;
  const std::string& only = args.only;

  // Done before any local time is worked out, so the daily pictures don't vary with the machine's
  // time zone.
  setenv("TZ", "UTC", 1);
  tzset();
  OffscreenRecorder recorder("glacey-dialog-frames", resDir);
  eng::Director* director = &recorder.director();
  std::string error;
  // mkdtemp replaces the X's in place, so this must be a writable array, and `dataDir` points into
  // it.
  char dataTemplate[] = "/tmp/glacey-dialog-frames-XXXXXX";
  const char* dataDir = mkdtemp(dataTemplate);
  if (!dataDir) {
    std::fprintf(stderr, "glacey-dialog-frames: cannot make a data folder in /tmp\n");
    return 1;
  }
  int status = 0;
  {
    // The inner scope destroys the app before its data folder is removed below.
    GameApp app;
    LaunchOptions launch;
    launch.dataDir = dataDir;
    launch.resDir = resDir;
    launch.seed = 1;
    if (!app.launch(*director, launch)) {
      std::fprintf(stderr, "glacey-dialog-frames: launch failed\n");
      return 1;
    }
    setDialogClock([] { return kNoon; });
    std::filesystem::create_directories(outDir);
    int written = 0;
    for (const auto& frame : frames()) {
      if (!only.empty() && frame.name != only) continue;
      resetExample();
      auto scene = eng::Scene::create();
      auto screen = eng::LayerColor::create(eng::Color4B(96, 150, 205, 255));
      // Without the picture the plain blue layer remains as the background.
      if (auto bg = eng::Sprite::create("Glacey_res/pic_bg/level_list_map_1.jpg")) {
        bg->setPosition(324, 575.5f);
        screen->addChild(bg, -1);
      }
      scene->addChild(screen);
      director->replaceScene(scene);
      // One step with the new scene before the dialog is opened on it.
      director->mainLoopStep(1.0f / 60.0f);
      frame.open(screen.get());
      // Adding 0.5 rounds to the nearest step, so a float product just under a whole number loses
      // none: 1.2 seconds gives 72 steps.
      const int steps = static_cast<int>(frame.seconds * 60.0f + 0.5f);
      for (int f = 0; f < steps; ++f) director->mainLoopStep(1.0f / 60.0f);
      const std::string file = (std::filesystem::path(outDir) / (std::string(frame.name) + ".png")).string();
      // The first failed save ends the loop with exit status 1; the count printed below still
      // covers the pictures already written.
      if (!recorder.backend().saveScreenshot(file, error)) {
        std::fprintf(stderr, "glacey-dialog-frames: %s\n", error.c_str());
        status = 1;
        break;
      }
      ++written;
    }
    std::printf("%d pictures written under %s\n", written, outDir.c_str());
  }
  std::filesystem::remove_all(dataDir);
  return status;
}
