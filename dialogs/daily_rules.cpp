// The daily reward calendar: which day is due and what it gives.
#include "dialogs/daily_rules.hpp"

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "dialogs/dialog_clock.hpp"
#include "engine/settings_store.hpp"
#include "level/booster_catalogue.hpp"

namespace {
constexpr long DAY = 86400;
}

DailyState computeDailyState(eng::SettingsStore& store, long now) {
  DailyState state;
  long last = store.getInt("Daily0", 0);
  state.order = store.getInt("Daily_Number", 0);
  if (last <= 0) {
    state.due = true;
    state.order = 1;
  } else {
    long d = now - last;
    if (d >= 2 * DAY) {
      state.order = 1;
      state.due = true;
    } else if (d >= DAY) {
      state.order += 1;
      state.due = true;
      if (state.order > DAILY_DAYS) state.order = 1;
    } else {
      state.due = false;
    }
  }
  // A stored day outside the cycle (damaged settings) restarts it.
  if (state.order < 1 || state.order > DAILY_DAYS) state.order = 1;
  return state;
}

void init_daily_calc(eng::SettingsStore& store, long now) {
  DailyState state = computeDailyState(store, now);
  g_nDaily_order = state.order;
  g_bbonus_flag = state.due ? 1 : 0;
}

DailyReward dailyRewardFor(int order) {
  DailyReward reward;
  switch (order) {
    case 1: reward.coins = 1; break;
    case 2: reward.coins = 2; break;
    case 3: reward.coins = 3; break;
    case 4: reward.boosters[BOOSTER_HAMMER] = 1; break;
    case 5: reward.boosters[BOOSTER_MOVES] = 1; break;
    case 6: reward.boosters[BOOSTER_BOMB] = 1; break;
    case 7: reward.boosters[BOOSTER_SHOVEL] = 1; break;
    case 8: reward.boosters[BOOSTER_RAINBOW] = 1; break;
    case 9:
      reward.boosters[BOOSTER_RAINBOW] = 1;
      reward.coins = 1;
      break;
    default: break;
  }
  return reward;
}

int claimDailyReward(eng::SettingsStore& store, int order, long now) {
  if (order < 1 || order > DAILY_DAYS) order = 1;
  // The claim and its reward are one save: a stop between them would
  // otherwise keep the claim and lose the coins and boosters for good.
  eng::SettingsStore::Batch claim(store);
  store.setInt("Daily0", static_cast<int>(localMidnight(now)));
  store.setInt("Daily_Number", order);
  store.flush();
  DailyReward reward = dailyRewardFor(order);
  g_nCoin += reward.coins;
  for (int b = 0; b < BOOSTER_COUNT; ++b) g_BoosterInfos[b].nCount += reward.boosters[b];
  if (g_App) {
    g_App->saveSettingForCoin();
    g_App->saveSettingForBooster();
  }
  return order;
}
