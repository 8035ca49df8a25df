// Initial player state.
#include "app/player_state.hpp"

#include <algorithm>

#include "level/booster_catalogue.hpp"

// The start values here are repeated in resetPlayerState; change both together, or a reset would
// differ from the state at program start.
int g_nCoin = 0;
int g_nAvailableLevelIndex = 1;
int g_nLevelIndex = 1;
int g_nHighScore[LEVEL_SLOTS] = {};
int g_nLevelStars[LEVEL_SLOTS] = {};
int g_nStarCount = 0;
int g_nStarTargetCount = 150;
int g_nLife = 5;
int g_nPermanantlyLifeTime = 0;
long g_nPrevTime = 0;
bool g_bEnableHint = true;
bool g_bRate_Start = false;
int g_nDaily_order = 1;
int g_bbonus_flag = 0;
std::string g_strTaughtLessons;

int earnedStars() {
  int sum = 0;
  // Slot 0 and the slots above MAX_LEVEL do not count. A stored 7 counts as 3 and a negative entry
  // as 0, so the sum is at most 450.
  for (int level = 1; level <= MAX_LEVEL; ++level) sum += std::clamp(g_nLevelStars[level], 0, 3);
  return sum;
}

void resetPlayerState() {
  g_nCoin = 0;
  g_nAvailableLevelIndex = 1;
  g_nLevelIndex = 1;
  for (int i = 0; i < LEVEL_SLOTS; ++i) g_nHighScore[i] = g_nLevelStars[i] = 0;
  g_nStarCount = 0;
  g_nStarTargetCount = 150;
  g_nLife = 5;
  g_nPermanantlyLifeTime = 0;
  g_nPrevTime = 0;
  g_bEnableHint = true;
  g_bRate_Start = false;
  g_nDaily_order = 1;
  g_bbonus_flag = 0;
  g_strTaughtLessons.clear();
  // Booster counts live in the catalogue; its other fields are kept.
  for (auto& b : g_BoosterInfos) b.nCount = 0;
}
