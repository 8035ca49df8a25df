#pragma once
// The player's state, read and changed directly by every screen; GameApp
// turns it into stored settings and back.
#include <string>

constexpr int MAX_LEVEL = 150;          // levels on the map
constexpr int LEVEL_SLOTS = 301;        // arrays indexed by level number 0..300
constexpr int STORED_LEVEL_ITEMS = 151; // entries 0..150 are stored

extern int g_nCoin;
extern int g_nAvailableLevelIndex;   // highest unlocked level, 1..150
extern int g_nLevelIndex;            // level selected or being played
extern int g_nHighScore[LEVEL_SLOTS];
extern int g_nLevelStars[LEVEL_SLOTS];
extern int g_nStarCount;
extern int g_nStarTargetCount;
extern int g_nLife;                  // 5 at every launch, never stored
extern int g_nPermanantlyLifeTime;   // seconds of unlimited lives left
extern long g_nPrevTime;             // seconds since the epoch
extern bool g_bEnableHint;
extern bool g_bRate_Start;
extern int g_nDaily_order;
extern int g_bbonus_flag;
extern std::string g_strTaughtLessons;  // lessons already shown, each followed by ","

// Stars held over levels 1..MAX_LEVEL (each entry counted as 0..3).
int earnedStars();

// Back to the state of a new player (tests; a launch starts from here too).
void resetPlayerState();
