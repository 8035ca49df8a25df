// The loading screen: it saves the player state as it opens, stays one
// second, then fades (0.8 s) into the screen its LAYER_ID names.
#include <gtest/gtest.h>

#include "app/loading_layer.hpp"
#include "app/player_state.hpp"
#include "engine/settings_store.hpp"
#include "game/game_layer.hpp"
#include "map/level_layer.hpp"
#include "map_world.hpp"

namespace {

using LoadingTest = MapWorld;

struct Destination {
  LAYER_ID id;
  bool game;           // the game screen, else the map
  int pending;         // the map's pending action
};

TEST_F(LoadingTest, SavesWaitsOneSecondAndFadesIntoEachDestination) {
  const Destination cases[] = {
      {LAYER_GAME, true, PENDING_NONE},
      {LAYER_MAP, false, PENDING_NONE},
      {LAYER_MAP_REPLAY, false, PENDING_REPLAY},
      {LAYER_MAP_NEXT, false, PENDING_NEXT},
  };
  for (const Destination& c : cases) {
    SCOPED_TRACE(c.id);
    g_nLevelIndex = 1;
    g_nCoin = 40 + c.id;
    auto loading = LoadScene::scene(c.id);
    // Saved while the screen is built, before any frame.
    EXPECT_EQ(eng::SettingsStore::open((dir / "settings.txt").string()).getInt("Coins", -1), 40 + c.id);
    runScene(loading);  // one frame

    frames(58);  // 59 frames: still waiting
    EXPECT_EQ(director->getRunningScene(), loading.get());
    frames(2);  // the second is over: the destination enters and the fade runs
    eng::Scene* next = director->getRunningScene();
    ASSERT_NE(next, loading.get());
    EXPECT_TRUE(loading->isRunning()) << "the loading screen stays until the fade ends";
    EXPECT_EQ(GameLayer::getInstance() != nullptr, c.game);
    if (!c.game) {
      ASSERT_NE(LevelLayer::g_levellayer, nullptr);
      EXPECT_EQ(LevelLayer::g_levellayer->m_nPendingAction, c.pending);
    }
    frames(48);  // 0.8 s of fade
    EXPECT_FALSE(loading->isRunning());
    EXPECT_EQ(director->getRunningScene(), next);
  }
}

TEST_F(LoadingTest, ALevelThatCannotBePlayedOpensTheMapInstead) {
  g_nLevelIndex = 0;  // no level file has this number
  auto scene = LoadScene::destinationScene(LAYER_GAME);
  ASSERT_TRUE(scene);
  EXPECT_EQ(GameLayer::getInstance(), nullptr);
  EXPECT_NE(LevelLayer::g_levellayer, nullptr);
}

TEST_F(LoadingTest, AnUnknownDestinationOpensThePlainMap) {
  auto scene = LoadScene::destinationScene(9);
  ASSERT_TRUE(scene);
  ASSERT_NE(LevelLayer::g_levellayer, nullptr);
  EXPECT_EQ(LevelLayer::g_levellayer->m_nPendingAction, PENDING_NONE);
}

}  // namespace
