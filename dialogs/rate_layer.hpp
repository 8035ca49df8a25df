#pragma once
// Rate dialog: later / rate / no. The answer is stored ("Rate_flag" 100 after
// rate, 200 after no, "Rate_time" = when) so the question comes back only
// after a week or two. Added by the level complete dialog over its panel.
#include "engine/layer.hpp"
#include "engine/size.hpp"
#include "engine/vec2.hpp"

namespace eng {
class SettingsStore;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

constexpr int RATE_ANSWER_RATED = 100;
constexpr int RATE_ANSWER_NO = 200;
constexpr int RATE_TAG_PANEL = 1, RATE_TAG_LATER = 2, RATE_TAG_RATE = 3, RATE_TAG_NO = 4;

// The rule of CompleteLayer::is_init_rate_dialog: the new g_bRate_Start for
// the stored answer, `now` and the current value.
bool rateDialogDue(eng::SettingsStore& store, long now, bool current);

class RateLayer : public eng::Layer {
 public:
  static eng::Ref<RateLayer> create();
  bool init() override;

  void touchEvent(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void close_dialog();
  void remove_layer();

  eng::Size m_sizeVisible;
  eng::Vec2 m_ptOrigin;
  eng::ui::Widget* m_pRoot = nullptr;
  eng::ui::Widget* m_pLaterButton = nullptr;
  eng::ui::Widget* m_pRateButton = nullptr;
  eng::ui::Widget* m_pNoButton = nullptr;

 protected:
  ~RateLayer() override = default;

 private:
  bool m_bLeaving = false;
};
