// Call sites of the map's dialogs. map/CMakeLists.txt defines MAP_HAS_<UNIT>
// for every dialogs/ unit the build compiles; an opener whose dialog is not
// built yet does nothing and reports that nothing opened.
#include "map/map_dialogs.hpp"

#include "app/game_app.hpp"
#include "app/loading_layer.hpp"
#include "dialogs/dialog_tags.hpp"
#include "engine/ui/widget.hpp"
#include "map/level_layer.hpp"

#ifndef MAP_HAS_TARGET_LAYER
#define MAP_HAS_TARGET_LAYER 0
#endif
#ifndef MAP_HAS_DAILY_LAYER
#define MAP_HAS_DAILY_LAYER 0
#endif
#ifndef MAP_HAS_DAILY_RULES
#define MAP_HAS_DAILY_RULES 0
#endif
#ifndef MAP_HAS_DIALOG_CLOCK
#define MAP_HAS_DIALOG_CLOCK 0
#endif
#ifndef MAP_HAS_STAR_BOX
#define MAP_HAS_STAR_BOX 0
#endif
#ifndef MAP_HAS_GET_ITEM_LAYER
#define MAP_HAS_GET_ITEM_LAYER 0
#endif
#ifndef MAP_HAS_ERR_DLG
#define MAP_HAS_ERR_DLG 0
#endif
#ifndef MAP_HAS_SETTING_LAYER
#define MAP_HAS_SETTING_LAYER 0
#endif
#ifndef MAP_HAS_BUY_COIN_LAYER
#define MAP_HAS_BUY_COIN_LAYER 0
#endif
#ifndef MAP_HAS_DIALOG_HOSTS
#define MAP_HAS_DIALOG_HOSTS 0
#endif
#ifndef MAP_HAS_LIVES
#define MAP_HAS_LIVES 0
#endif

#if MAP_HAS_TARGET_LAYER
#include "dialogs/target_layer.hpp"
#endif
#if MAP_HAS_DAILY_LAYER
#include "dialogs/daily_layer.hpp"
#endif
#if MAP_HAS_DAILY_RULES && MAP_HAS_DIALOG_CLOCK
#include "dialogs/daily_rules.hpp"
#include "dialogs/dialog_clock.hpp"
#endif
#if MAP_HAS_STAR_BOX
#include "dialogs/star_box.hpp"
#endif
#if MAP_HAS_GET_ITEM_LAYER
#include "dialogs/get_item_layer.hpp"
#endif
#if MAP_HAS_ERR_DLG
#include "dialogs/err_dlg.hpp"
#endif
#if MAP_HAS_SETTING_LAYER
#include "dialogs/setting_layer.hpp"
#endif
#if MAP_HAS_BUY_COIN_LAYER
#include "dialogs/buy_coin_layer.hpp"
#endif
#if MAP_HAS_DIALOG_HOSTS
#include "dialogs/dialog_hosts.hpp"
#endif
#if MAP_HAS_LIVES
#include "dialogs/lives.hpp"
#endif

namespace map_dialogs {

namespace {

#if MAP_HAS_ERR_DLG
bool openNotice(LevelLayer* map, ERRDLG_TYPE type, int tag) {
  if (!map || map->getChildByTag(tag)) return false;
  auto dialog = ErrDlg::create();
  if (!dialog) return false;
  dialog->setType(type);
  map->addChild(dialog, Z_MAP_NOTICE, tag);
  return true;
}
#endif

}  // namespace

bool openStartDialog(LevelLayer* map) {
#if MAP_HAS_TARGET_LAYER
  if (!map) return false;
  auto dialog = TargetLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_DIALOG, TAG_LEVEL_START);
  return true;
#else
  // TODO(dialogs): TargetLayer::create() at z 100, tag 10003.
  (void)map;
  return false;
#endif
}

bool openDailyReward(LevelLayer* map) {
#if MAP_HAS_DAILY_LAYER
  if (!map) return false;
  auto dialog = DailyLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_DAILY);
  return true;
#else
  // TODO(dialogs): DailyLayer::create() at z 101.
  (void)map;
  return false;
#endif
}

bool computeDailyState() {
#if MAP_HAS_DAILY_RULES && MAP_HAS_DIALOG_CLOCK
  if (!g_App) return false;
  init_daily_calc(g_App->settings(), dialogNow());
  return true;
#else
  // TODO(dialogs): init_daily_calc(store, now).
  return false;
#endif
}

bool openStarBoxIfDue(LevelLayer* map) {
#if MAP_HAS_STAR_BOX && MAP_HAS_GET_ITEM_LAYER
  return map && checkGetItemByStar(map);
#else
  // TODO(dialogs): checkGetItemByStar(map).
  (void)map;
  return false;
#endif
}

bool openExitQuestion(LevelLayer* map) {
#if MAP_HAS_ERR_DLG
  return openNotice(map, ERRDLG_EXIT, TAG_EXIT_NOTICE);
#else
  // TODO(dialogs): ErrDlg of type ERRDLG_EXIT at z 1000, tag 10002.
  (void)map;
  return false;
#endif
}

bool openAllDoneNotice(LevelLayer* map) {
#if MAP_HAS_ERR_DLG
  return openNotice(map, ERRDLG_ALL_DONE, TAG_DONE_NOTICE);
#else
  // TODO(dialogs): ErrDlg of type ERRDLG_ALL_DONE at z 1000, tag 10001.
  (void)map;
  return false;
#endif
}

bool openSettings(LevelLayer* map) {
#if MAP_HAS_SETTING_LAYER
  if (!map) return false;
  auto dialog = SettingLayer::create();
  if (!dialog) return false;
  map->addChild(dialog, Z_MAP_SHOP);
  return true;
#else
  // TODO(dialogs): SettingLayer::create() at z 10000.
  (void)map;
  return false;
#endif
}

bool openCoinShop(LevelLayer* map) {
#if MAP_HAS_BUY_COIN_LAYER
  return map && OnBuyCoin(map, eng::Vec2(0, 0));
#else
  // TODO(dialogs): OnBuyCoin(map, (0, 0)).
  (void)map;
  return false;
#endif
}

bool closeDialogForBack(LevelLayer* map) {
  if (!map) return false;
#if MAP_HAS_ERR_DLG
  if (auto* notice = dynamic_cast<ErrDlg*>(map->getChildByTag(TAG_EXIT_NOTICE))) {
    notice->onClose(nullptr, eng::ui::TouchEventType::Ended);
    return true;
  }
#endif
#if MAP_HAS_TARGET_LAYER
  if (auto* start = dynamic_cast<TargetLayer*>(map->getChildByTag(TAG_LEVEL_START))) {
    start->onBack(nullptr);
    return true;
  }
#endif
#if MAP_HAS_ERR_DLG
  if (auto* notice = dynamic_cast<ErrDlg*>(map->getChildByTag(TAG_DONE_NOTICE))) {
    notice->onClose(nullptr, eng::ui::TouchEventType::Ended);
    return true;
  }
#endif
#if MAP_HAS_GET_ITEM_LAYER
  if (auto* box = dynamic_cast<GetItemLayer*>(map->getChildByTag(TAG_STAR_BOX))) {
    box->onClose(nullptr, eng::ui::TouchEventType::Ended);
    return true;
  }
#endif
  return false;
}

int* generalLifeTime() {
#if MAP_HAS_LIVES
  return &g_nGeneralLifeTime;
#else
  return nullptr;
#endif
}

void connect(LevelLayer* map) {
  connectLoadingScreen();
#if MAP_HAS_DIALOG_HOSTS
  if (!map) return;
  g_DialogHosts.map.startUpdate = [map] { map->startUpdate(); };
  g_DialogHosts.map.runPendingAction = [map] { map->runPendingAction(); };
#else
  (void)map;
#endif
}

void disconnect(LevelLayer* map) {
#if MAP_HAS_DIALOG_HOSTS
  // Only the map that connected clears the slots (a new map may have taken them).
  if (map && LevelLayer::g_levellayer && LevelLayer::g_levellayer != map) return;
  g_DialogHosts.map = {};
#else
  (void)map;
#endif
}

bool startDialogWired() { return MAP_HAS_TARGET_LAYER; }
bool dailyWired() { return MAP_HAS_DAILY_LAYER && MAP_HAS_DAILY_RULES && MAP_HAS_DIALOG_CLOCK; }
bool starBoxWired() { return MAP_HAS_STAR_BOX && MAP_HAS_GET_ITEM_LAYER; }
bool noticeWired() { return MAP_HAS_ERR_DLG; }

}  // namespace map_dialogs
