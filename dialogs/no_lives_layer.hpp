#pragma once
// Out-of-lives dialog on the map: says that no life is left, counts down to
// the next one and offers full lives for LIFE_REFILL_PRICE coins (the
// get-coins dialog opens on top when coins are short). It closes by itself
// when a life comes back. The map adds it with tag TAG_NO_LIVES.
#include "engine/layer.hpp"

namespace eng {
class Label;
}

class NoLivesLayer : public eng::Layer {
 public:
  static eng::Ref<NoLivesLayer> create();
  bool init() override;

  void onRefill(eng::Node* sender);
  void onClose(eng::Node* sender);
  // Refreshes the countdown and the purse; closes once a life is back.
  void updateInfo(float dt);

  eng::Node* m_pPanel = nullptr;

 protected:
  ~NoLivesLayer() override = default;

 private:
  void closeDlg();
  eng::Label* m_pWaitLabel = nullptr;
  eng::Label* m_pCoinLabel = nullptr;
  bool m_bLeaving = false;
};
