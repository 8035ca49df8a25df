// Call sites of the map's dialogs.
#include "map/map_dialogs.hpp"

#include "app/game_app.hpp"
#include "app/loading_layer.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/daily_rules.hpp"
#include "dialogs/dialog_clock.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/no_lives_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/star_box.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/ui/widget.hpp"
#include "map/level_layer.hpp"

namespace map_dialogs {

namespace {

// The tag doubles as a guard: while a notice with it is still a child of the map, another call
// opens nothing and returns false.
bool openNotice(LevelLayer* map, ERRDLG_TYPE type, int tag) {
  if (!map || map->getChildByTag(tag)) return false;
  auto dialog = ErrDlg::create();
  if (!dialog) return false;
  dialog->setType(type);
  map->addChild(dialog, Z_MAP_NOTICE, tag);
  return true;
}

}  // namespace

// Does not look for an open start dialog itself; onSelectLevelByInt checks TAG_LEVEL_START before
// calling.
bool openStartDialog(LevelLayer* map) {
  if (!map) return false;
  auto dialog = TargetLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_DIALOG, TAG_LEVEL_START);
  return true;
}

bool openDailyReward(LevelLayer* map) {
  if (!map) return false;
  auto dialog = DailyLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_DAILY);
  return true;
}

// Calls the free init_daily_calc, not the LevelLayer method of that name, which itself leads here.
// Without g_App there are no settings to read and the daily state stays unchanged.
bool computeDailyState() {
  if (!g_App) return false;
  init_daily_calc(g_App->settings(), dialogNow());
  return true;
}

bool openStarBoxIfDue(LevelLayer* map) {
  return map && checkGetItemByStar(map);
}

bool openExitQuestion(LevelLayer* map) {
  return openNotice(map, ERRDLG_EXIT, TAG_EXIT_NOTICE);
}

bool openAllDoneNotice(LevelLayer* map) {
  return openNotice(map, ERRDLG_ALL_DONE, TAG_DONE_NOTICE);
}

bool openSettings(LevelLayer* map) {
  if (!map) return false;
  auto dialog = SettingLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_SHOP);
  return true;
}

bool openCoinShop(LevelLayer* map) {
  return map && OnBuyCoin(map, eng::Vec2(0, 0));
}

// Guarded by its tag like the notices, so repeated requests do not stack dialogs.
bool openOutOfLives(LevelLayer* map) {
  if (!map || map->getChildByTag(TAG_NO_LIVES)) return false;
  auto dialog = NoLivesLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_NOTICE, TAG_NO_LIVES);
  return true;
}

// The slots capture the plain map pointer, so they must be emptied before the map dies; onExit and
// the destructor both call disconnect for that. The loading screen is connected even for a null
// map.
void connect(LevelLayer* map) {
  connectLoadingScreen();
  if (!map) return;
  g_DialogHosts.map.startUpdate = [map] { map->startUpdate(); };
  g_DialogHosts.map.runPendingAction = [map] { map->runPendingAction(); };
  g_DialogHosts.map.openOutOfLives = [map] { openOutOfLives(map); };
}

// Both callers first clear g_levellayer if it is their own, so a null there means no newer map has
// taken over and the slots can go. Calling it twice does no harm.
void disconnect(LevelLayer* map) {
  // Only the map that connected clears the slots (a new map may have taken them).
  if (map && LevelLayer::g_levellayer && LevelLayer::g_levellayer != map) return;
  g_DialogHosts.map = {};
}

}  // namespace map_dialogs
