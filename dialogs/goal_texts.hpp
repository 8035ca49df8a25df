#pragma once
// What a level still asks for, in the player's words: "3 more cakes",
// "1 more red candy and 12 more ice". Used by the continue and failed
// dialogs (through the game screen) and the level start dialog.
#include <string>
#include <vector>

struct GoalLeft {
  int type = 0;   // CANDY_TYPE the goal counts
  int count = 0;  // pieces still to deliver (goals met are left out)
};

// The name of a goal's piece: singular for a count of 1, else plural
// ("red candy" / "red candies"); "pieces" for a type without a name.
std::string goalPieceName(int type, int count);
// "3 more cakes"; counts below 1 give "".
std::string goalMissingText(const GoalLeft& goal);
// The open goals joined ("a, b and c"); a boss level has one shared count:
// "7 more hits to beat the boss". "" when nothing is missing.
std::string missingGoalsText(const std::vector<GoalLeft>& open, bool boss);
