#pragma once
// The five boosters; `nCount` is the player's stock, loaded from the stored
// settings at launch and changed in place by the shop, rewards and use.

enum BOOSTER_TYPE {
  BOOSTER_HAMMER = 0,
  BOOSTER_BOMB = 1,
  BOOSTER_SHOVEL = 2,
  BOOSTER_RAINBOW = 3,
  BOOSTER_MOVES = 4,
  BOOSTER_COUNT = 5,
};

struct BoosterInfo {
  int nId;
  const char* strName;
  const char* strImage;
  int nPrice;  // coins for one
  int nCount;  // owned
};

extern BoosterInfo g_BoosterInfos[BOOSTER_COUNT];
