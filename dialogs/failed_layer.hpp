#pragma once
// Failed dialog: takes a life (unless unlimited lives run), shows the hearts
// left and offers Try again or back to the map. The game screen adds it at
// z 100000 (GameLayer::ShowFailed(1)).
#include "engine/layer.hpp"

namespace eng::ui {
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

class FailedLayer : public eng::Layer {
 public:
  static eng::Ref<FailedLayer> create();
  bool init() override;

  void onReplay(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onEmpty(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;

  // Takes one life and adds the refill time, unless unlimited lives run.
  static void takeLife();

 protected:
  ~FailedLayer() override = default;

 private:
  bool m_bLeaving = false;
};
