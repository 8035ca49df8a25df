#pragma once
// Level complete dialog: records the win (stars, high score, coins for new
// stars), counts the score up, shows the stars one by one, then offers Next
// and Replay; may bring up the rate dialog. The game screen adds it at
// z 100000 after stopping the board.
#include "dialogs/dialog_hosts.hpp"
#include "engine/layer.hpp"
#include "engine/vec2.hpp"

namespace eng {
class Label;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

class CompleteLayer : public eng::Layer {
 public:
  // Reads the result from g_DialogHosts.game.levelResult (zeros when unset).
  static eng::Ref<CompleteLayer> create();
  static eng::Ref<CompleteLayer> create(const LevelResult& result);
  bool init(const LevelResult& result);

  void onNext(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onReplay(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void startUpdate();
  void updateInfos(float dt);
  void starProc();
  // Decides g_bRate_Start from the stored answer of the rate dialog.
  void is_init_rate_dialog();
  void init_rate_dialog();
  void onEmpty(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;  // named "CompleteLayer"
  int m_nStarsShown = 0;
  eng::Label* m_pScoreLabel = nullptr;
  float m_fShownScore = 0;
  float m_fScoreStep = 0;
  eng::Vec2 m_ptStars[3];

  const LevelResult& result() const { return m_result; }
  int coinsPaid() const { return m_nCoinsPaid; }

 protected:
  ~CompleteLayer() override = default;

 private:
  void recordResult();
  void goTo(int destination, eng::ui::Widget* sender);
  LevelResult m_result;
  int m_nCoinsPaid = 0;
  bool m_bLeaving = false;
};
