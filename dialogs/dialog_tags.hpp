#pragma once
// Layer tags by which dialogs find their opener, and the drawing orders the
// openers use.
constexpr int TAG_DONE_NOTICE = 10001;      // all-levels-done notice on the map
constexpr int TAG_EXIT_NOTICE = 10002;      // exit question on the map
constexpr int TAG_LEVEL_START = 10003;      // level start dialog on the map
constexpr int TAG_STAR_BOX = 10004;         // star box on the map
constexpr int TAG_LEVEL_MAP = 10005;        // the level map screen
constexpr int TAG_GAME_SCREEN = 10006;      // the game screen
constexpr int TAG_CONTINUE_DIALOG = 10007;  // continue dialog
constexpr int TAG_BUY_BOOSTER = 10009;      // buy-booster dialog
constexpr int TAG_NO_LIVES = 10010;         // out-of-lives dialog on the map

// Where a dialog sends the player; the loading screen's destinations.
namespace dialog_dest {
constexpr int GAME = 0;        // play g_nLevelIndex
constexpr int MAP = 1;         // the map
constexpr int MAP_REPLAY = 2;  // the map, offering g_nLevelIndex again
constexpr int MAP_NEXT = 3;    // the map, offering the next level
}  // namespace dialog_dest
