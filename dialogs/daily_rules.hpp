#pragma once
// The nine-day daily reward: which day is due ("Daily0" = local midnight of
// the last claim, "Daily_Number" = its day) and what each day gives.
namespace eng {
class SettingsStore;
}

constexpr int DAILY_DAYS = 9;

struct DailyState {
  int order = 1;      // day of the cycle, 1..9
  bool due = false;   // a reward is waiting
};

// The rule of LevelLayer::init_daily_calc for the stored keys and `now`.
DailyState computeDailyState(eng::SettingsStore& store, long now);
// Sets g_nDaily_order and g_bbonus_flag from computeDailyState (what the
// map's init_daily_calc does).
void init_daily_calc(eng::SettingsStore& store, long now);

// What day `order` (1..9) gives: coins and booster counts by booster row.
struct DailyReward {
  int coins = 0;
  int boosters[5] = {};
};
DailyReward dailyRewardFor(int order);

// Stores "Daily0" = local midnight of `now` and "Daily_Number" = order
// (wrapped into 1..9), flushes, and grants the day's reward. Returns the
// day stored.
int claimDailyReward(eng::SettingsStore& store, int order, long now);
