#pragma once
// LoadScene: the loading screen between the map and the game screen. It
// saves the player state as it opens, waits one second and then fades
// (0.8 s) into the screen named by its LAYER_ID.
#include "app/layer_id.hpp"
#include "engine/layer.hpp"

namespace eng {
class Scene;
}

class LoadScene : public eng::Layer {
 public:
  static constexpr float WAIT_SECONDS = 1.0f;
  static constexpr float FADE_SECONDS = 0.8f;

  // A scene holding a new loading screen for `id`; callers fade to it in 0.8 s.
  static eng::Ref<eng::Scene> scene(LAYER_ID id);
  static eng::Ref<LoadScene> create(LAYER_ID id);
  bool init(LAYER_ID id);

  // Builds the destination and fades into it.
  void onLoadFinish(float dt);
  // The destination of `id`: the game screen for g_nLevelIndex, or the map
  // with its pending action. Never null: a level that cannot be played is
  // reported and the map opens instead; an unknown id opens the map.
  static eng::Ref<eng::Scene> destinationScene(int id);

  LAYER_ID m_nTarget = LAYER_MAP;

 protected:
  ~LoadScene() override = default;
};

// Lets the dialogs change screens through the loading screen.
void connectLoadingScreen();
