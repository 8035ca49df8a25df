#pragma once
// The scene the game opens with.
#include "engine/ref.hpp"

namespace eng {
class Scene;
}

// `level` 0 opens the title screen; 1..150 opens that level's game screen.
eng::Ref<eng::Scene> createFirstScene(int level);
