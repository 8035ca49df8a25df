#pragma once
// MenuLayer: the title screen, the first scene after launch. It starts the
// audio, loads the interface textures in the background while a spinner
// turns, classifies every level and only then shows the play button, which
// opens the level map.
#include <string>
#include <vector>

#include "engine/layer.hpp"
#include "engine/texture.hpp"

namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng
class GrowButton;

class MenuLayer : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> scene();
  static eng::Ref<MenuLayer> create();
  bool init() override;

  // Completion of each background load but the last, and of the last one.
  void onLoad(eng::Ref<eng::Texture> texture);
  void onLoadFinish(eng::Ref<eng::Texture> texture);
  void onPlay(eng::Node* sender);
  void onKeyReleased(eng::KeyCode key) override;
  // Tag of the notice that part of the stored progress could not be read.
  static constexpr int TAG_STORE_NOTICE = 7001;

  // The textures loaded in the background, in request order.
  static const std::vector<std::string>& preloadedTextures();
  // Loads completed so far (failed ones count).
  int loadsDone() const { return m_nLoadsDone; }

  // Children of this layer.
  eng::Sprite* m_pSpinner = nullptr;
  eng::Label* m_pLoadingLabel = nullptr;
  GrowButton* m_pPlayButton = nullptr;

 protected:
  ~MenuLayer() override = default;

 private:
  void showStoreNotice();
  int m_nLoadsDone = 0;
  bool m_bPlayPressed = false;
};
