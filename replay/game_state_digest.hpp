#pragma once
// What a recording checks of the game, as named fields:
//   screen  title | map | loading | game | other (the running scene)
//   level   the level selected or being played
//   score   the level's score ("-" off the game screen)
//   moves   moves left ("-" off the game screen)
//   paused  yes | no: the game is paused or a dialog holds it ("-" off the game screen)
//   dialog  the topmost open dialog by its class name (PauseLayer, TargetLayer...), "-" for none
//   coins   the player's coins
//   boosters  the count of each booster, in catalogue order ("1,0,1,1,1")
//   board   a 64-bit hash of every piece on the board: kind, cell, type
//           (16 hex digits; "-" off the game screen)
#include "replay/input_script.hpp"

// The current value of every field, in the order above.
StateCheck currentGameState();
// The fields of `expected` whose value differs now, as
// "moves is 25, expected 24"; empty when every field matches.
std::vector<std::string> differencesFrom(const StateCheck& expected, const StateCheck& actual);
