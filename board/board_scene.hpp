#pragma once
// A scene that plays one level's board alone (no game screen): the board is
// scaled to fit the design width and centred. Used by `glacey --level N`
// until the game screen exists, and by the simulator.

#include "engine/ref.hpp"
#include "engine/scene.hpp"

class GameBoard;

// Null when the level cannot be read (the reason is printed on stderr).
eng::Ref<eng::Scene> createBoardScene(int level);

// The board of a scene made by createBoardScene, or null.
GameBoard* boardOfScene(eng::Scene* scene);
