#pragma once
// The scene the game opens with.
#include "engine/ref.hpp"

namespace eng {
class Scene;
}

// `level` 0 means the player's current level.
eng::Ref<eng::Scene> createFirstScene(int level);
