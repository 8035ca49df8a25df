#pragma once
// Scripted effect scenes on a stand-in board of candy sprites: the same
// effect calls and timings the board makes, without the board's rules.

#include <functional>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/scene.hpp"

struct EffectScene {
    std::string name;
    float seconds;  // how long to record
    // Builds the scene and starts the effect; `frame` lets a scene schedule
    // steps at later times through the board's own actions.
    std::function<eng::Ref<eng::Scene>()> build;
};

std::vector<EffectScene> effectScenes();
