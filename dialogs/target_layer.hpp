#pragma once
// Level start dialog: names level g_nLevelIndex, shows the stars held on it,
// the pieces it asks for with their counts and its moves; Play goes through
// the loading screen into the level (or, without a life, opens the
// out-of-lives dialog), Close stays on the map. The map adds it at z 100
// with tag 10003.
#include <vector>

#include "engine/layer.hpp"

namespace dialog_frame {
struct Layout;
}

class TargetLayer : public eng::Layer {
 public:
  static eng::Ref<TargetLayer> create();
  bool init() override;

  void onPlay(eng::Node* sender);
  // Plays the click only with a sender; the map calls onBack(nullptr) for
  // the back key.
  void onBack(eng::Node* sender);
  void onEmpty(eng::Node* sender);
  void closeDlg();

  eng::Node* m_pPanel = nullptr;  // child of this layer

  // x of each goal icon for `count` icons centred on `anchorX`, 100 apart.
  static std::vector<float> goalIconXs(int count, float anchorX);
  // "…/x.png" → "…/x_s.png" (the small picture of a piece).
  static std::string smallImagePath(const std::string& path);

 protected:
  ~TargetLayer() override = default;

 private:
  // The goal row (icons with their counts) and the level's moves.
  void addGoalIcons(const dialog_frame::Layout& layout);
  bool m_bLeaving = false;
};
