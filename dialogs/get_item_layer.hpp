#pragma once
// Star box dialog: shows what box `m_nBoxIndex` holds; OK grants it and lets
// the map carry out its pending action.
#include "engine/layer.hpp"

namespace eng::ui {
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

class GetItemLayer : public eng::Layer {
 public:
  static eng::Ref<GetItemLayer> create();
  bool init() override;

  void setInitInfo(int box);
  void onClose(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void closeDlg();
  void onEmpty(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;
  int m_nBoxIndex = 1;

 protected:
  ~GetItemLayer() override = default;

 private:
  bool m_bGranted = false;
  bool m_bLeaving = false;
};
