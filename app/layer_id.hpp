#pragma once
// Where the loading screen goes next.
enum LAYER_ID {
  LAYER_GAME = 0,        // the game screen for g_nLevelIndex
  LAYER_MAP = 1,         // the level map
  LAYER_MAP_REPLAY = 2,  // the map, which then offers g_nLevelIndex again
  LAYER_MAP_NEXT = 3,    // the map, which then offers the next level
};
