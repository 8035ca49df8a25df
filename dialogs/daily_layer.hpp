#pragma once
// Daily reward dialog: the nine-day calendar. When a reward is due it is
// claimed at once; either way it counts down to the next one and stays until
// the player closes it. The map adds it at z 101 (after init_daily_calc).
#include <vector>

#include "engine/layer.hpp"
#include "engine/size.hpp"
#include "engine/vec2.hpp"

namespace eng::ui {
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

class DailyLayer : public eng::Layer {
 public:
  static eng::Ref<DailyLayer> create();
  bool init() override;

  void touchEvent(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void close_dialog();
  void remove_layer();
  void update_time(float dt);
  void add_particle(eng::Node* node);

  // "HH:MM:SS" of a count of seconds (negative shows 00:00:00).
  static std::string formatCountdown(int seconds);

  eng::Size m_sizeVisible;
  eng::Vec2 m_ptOrigin;
  eng::ui::Widget* m_pRoot = nullptr;
  eng::ui::Widget* m_pQuitButton = nullptr;
  std::vector<eng::Node*> m_arrDayBacks;  // "dayback1".."dayback9" (null when missing)
  int m_nSecondsLeft = 0;
  long m_nNextRewardTime = 0;  // when the next reward falls due (stored midnight + one day)
  int m_nClaimedDay = 0;  // day granted by this opening, 0 for none

 protected:
  ~DailyLayer() override = default;

 private:
  bool m_bLeaving = false;
};
