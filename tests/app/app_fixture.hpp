#pragma once
// A GameApp over a fresh store in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/game_app.hpp"
#include "app/player_state.hpp"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/glacey-app-XXXXXX";
    dir = mkdtemp(tmpl);
    resetPlayerState();
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dir);
    resetPlayerState();
  }
  // A store with these values, then a new app that loads it.
  GameApp& launchWith(const std::function<void(eng::SettingsStore&)>& fill) {
    auto store = eng::SettingsStore::open(storePath());
    fill(store);
    EXPECT_TRUE(store.flush());
    return relaunch();
  }
  GameApp& relaunch() {
    app.reset();
    resetPlayerState();
    app = std::make_unique<GameApp>();
    app->useStore(dir.string());
    return *app;
  }
  std::string storePath() const { return (dir / "settings.txt").string(); }
  eng::SettingsStore reopen() const { return eng::SettingsStore::open(storePath()); }

  std::filesystem::path dir;
  std::unique_ptr<GameApp> app;
};
