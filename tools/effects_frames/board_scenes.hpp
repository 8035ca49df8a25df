#pragma once
// The same four cases played by the real board: a level record built in
// code, one swap made through the board's own touch handlers, and the
// frames recorded from the swap on.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Director;
}

struct BoardCase {
    std::string name;
    float seconds;  // recorded after the swap
};

const std::vector<BoardCase>& boardCases();

// Plays `name` on `director`; `onFrame(frameNumber)` runs after every frame
// from the swap on. False with `error` when the board refused the swap.
bool playBoardCase(eng::Director& director, const std::string& name, const std::function<void(int)>& onFrame,
                   std::string& error);
