#pragma once
// The recorded obstacle scenes: a starter level on the real board and what
// sets its obstacle off, at given times after the board has settled.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ref.hpp"
#include "engine/scene.hpp"

class GameBoard;

struct ObstacleScene {
    std::string name;
    int level;
    float warmup;   // board seconds run before recording starts
    float seconds;  // seconds recorded
    // (seconds after the recording started, action) in time order.
    std::vector<std::pair<float, std::function<void(GameBoard*)>>> events;
};

const std::vector<ObstacleScene>& obstacleScenes();

// The level's board scene with a game screen; a level with fish gets a goal icon for them.
eng::Ref<eng::Scene> buildObstacleScene(const ObstacleScene& scene, GameBoard** board);
