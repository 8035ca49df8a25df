#pragma once
// The dialogs the map opens (classes in dialogs/), and what the map offers
// them. Each opener is the one place its dialog is wired in; it returns
// false when nothing opened.
namespace eng {
class Node;
}
class LevelLayer;

namespace map_dialogs {

// Level start dialog for g_nLevelIndex (z 100, tag 10003).
bool openStartDialog(LevelLayer* map);
// Daily-reward dialog (z 101).
bool openDailyReward(LevelLayer* map);
// The rule of init_daily_calc: sets g_nDaily_order and g_bbonus_flag.
bool computeDailyState();
// The star box when one is due (z 100, tag 10004).
bool openStarBoxIfDue(LevelLayer* map);
// Exit question (type 1, tag 10002) and all-levels-done notice (type 2, tag 10001), z 1000.
bool openExitQuestion(LevelLayer* map);
bool openAllDoneNotice(LevelLayer* map);
// Settings dialog and get-coins dialog, z 10000.
bool openSettings(LevelLayer* map);
bool openCoinShop(LevelLayer* map);
// Out-of-lives dialog (z 1000, tag TAG_NO_LIVES), unless one is open.
bool openOutOfLives(LevelLayer* map);

// Lets the dialogs reach the map (coin counter, pending action), and the
// loading screen for their scene changes.
void connect(LevelLayer* map);
void disconnect(LevelLayer* map);

}  // namespace map_dialogs
