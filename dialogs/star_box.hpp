#pragma once
// Star boxes: milestones of collected stars and what each box gives.
namespace eng {
class Node;
}

constexpr int STAR_BOX_COUNT = 5;
extern const int STAR_BOX_THRESHOLDS[6];  // 150, 600, 1100, 1700, 2400, 2700
// Rows: box 0..4; columns: Hammer, Rainbow, coins, unlimited lives (> 0: two hours).
extern const int nGetItemCount[STAR_BOX_COUNT][4];
constexpr int STAR_BOX_LIFE_SECONDS = 7200;

// The box due for g_nStarCount / g_nStarTargetCount, or −1. Reaching the last
// threshold resets the count to 0 and the target to 150 (and returns −1);
// a due box moves the target to the next threshold.
int takeDueStarBox();
// LevelLayer::checkGetItemByStar: opens the due box on `map` (z 100, tag
// 10004); true when one opened.
bool checkGetItemByStar(eng::Node* map);
// Grants row `box` of nGetItemCount to the player state.
void grantStarBox(int box);
