#pragma once
// The dialogs the map opens, and what the map offers them. The dialog classes
// are built in dialogs/; each opener below is the one place its dialog is
// wired in. A dialog whose source is not in the build yet (see
// map/CMakeLists.txt) makes its opener do nothing and return false.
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
// Closes the first open one of: exit question, start dialog, all-done
// notice, star box (as the back key does); true when one was closed.
bool closeDialogForBack(LevelLayer* map);

// The refill countdown of ordinary lives, or null while it does not exist.
int* generalLifeTime();

// Lets the dialogs reach the map (coin counter, pending action), and the
// loading screen for their scene changes.
void connect(LevelLayer* map);
void disconnect(LevelLayer* map);

// Which of the openers above are wired (for tests and reports).
bool startDialogWired();
bool dailyWired();
bool starBoxWired();
bool noticeWired();

}  // namespace map_dialogs
