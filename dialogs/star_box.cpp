// Star boxes: when one is due, and what it grants.
#include "dialogs/star_box.hpp"

#include "app/player_state.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/get_item_layer.hpp"
#include "level/booster_catalogue.hpp"

const int STAR_BOX_THRESHOLDS[6] = {150, 600, 1100, 1700, 2400, 2700};
const int nGetItemCount[STAR_BOX_COUNT][4] = {
    {1, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {2, 1, 5, 0}, {0, 1, 10, 2},
};

namespace {
// The box due now (−1: none; 5: the count passed the last milestone).
int dueStarBox() {
  int stars = g_nStarCount;
  if (stars < g_nStarTargetCount) return -1;
  for (int i = 5; i >= 0; --i)
    if (stars >= STAR_BOX_THRESHOLDS[i]) return i;
  return -1;
}

// Moves the count and target past `box`; returns the box to open or −1.
int advancePast(int box) {
  if (box < 0) return -1;
  if (box == 5) {
    g_nStarCount = 0;
    g_nStarTargetCount = STAR_BOX_THRESHOLDS[0];
    return -1;
  }
  g_nStarTargetCount = STAR_BOX_THRESHOLDS[box + 1];
  return box;
}
}  // namespace

int takeDueStarBox() { return advancePast(dueStarBox()); }

bool checkGetItemByStar(eng::Node* map) {
  if (!map) return false;
  int box = dueStarBox();
  if (box < 0 || box == 5) {
    advancePast(box);
    return false;
  }
  // Built before the target moves: its star bar shows the milestone reached.
  auto dialog = GetItemLayer::create();
  if (!dialog) return false;  // no dialog, no box: it stays due for the next check
  dialog->setInitInfo(box);
  map->addChild(dialog, 100, TAG_STAR_BOX);
  advancePast(box);
  return true;
}

void grantStarBox(int box) {
  if (box < 0 || box >= STAR_BOX_COUNT) return;
  const int* row = nGetItemCount[box];
  g_BoosterInfos[BOOSTER_HAMMER].nCount += row[0];
  g_BoosterInfos[BOOSTER_RAINBOW].nCount += row[1];
  g_nCoin += row[2];
  if (row[3] > 0) g_nPermanantlyLifeTime = STAR_BOX_LIFE_SECONDS;
}
