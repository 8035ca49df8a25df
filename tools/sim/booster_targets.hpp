#pragma once
// Where a person aims a booster to finish a level: at the goal pieces and
// obstacles still on the board, as the goal panel and the board show them.

#include <vector>

class GameLayer;

struct BoosterUse {
    int booster = 0;  // BOOSTER_TYPE
    int col = 0, row = 0;
};

// The taps worth trying for each booster the player holds, cheapest booster
// first (hammer, bomb, shovel, rainbow): the hammer on the cells holding goal
// items, the bomb on the 3 x 3 squares, the shovel on the rows and the
// rainbow on the colours that hold most of them. Not the extra moves.
std::vector<BoosterUse> finishingBoosterTargets(GameLayer* screen);

// The least collected share of any goal (1 when every goal is met).
double leastGoalShare(const GameLayer* screen);
