#pragma once
// A launched GameApp on a headless director with a manual clock, over the
// real game data and a fresh store in a temporary folder, for the title,
// loading and map tests. The wall clock (dialogNow) is fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_app.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"

class LevelLayer;
class LevelButton;

class MapWorld : public ::testing::Test {
 protected:
  static constexpr long kNow = 1'700'000'000;  // the fixed wall clock

  void SetUp() override;
  void TearDown() override;

  // Frames of exactly 1/60 s.
  void frames(int n);
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  void runScene(eng::Ref<eng::Scene> scene);
  // Opens a new map as the running scene (the player state set before).
  LevelLayer* openMap();
  // The button labelled with `level` on the open map, or null.
  LevelButton* buttonFor(int level);
  void tap(eng::Vec2 at);
  void backKey();

  std::filesystem::path dir;
  eng::headless::HeadlessBackend backend;
  std::unique_ptr<eng::Director> director;
  std::unique_ptr<GameApp> app;
};
