#pragma once
// Continue dialog: five more moves for CONTINUE_PRICE coins when a level ran
// out of moves; closing it shows the failed dialog. Tag 10007; the game
// screen adds it at z 100000 (GameLayer::ShowFailed(0)).
#include "dialogs/dialog_tags.hpp"
#include "engine/layer.hpp"

namespace eng {
class Label;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

constexpr int CONTINUE_PRICE = 9;

class ContinueLayer : public eng::Layer {
 public:
  static eng::Ref<ContinueLayer> create();
  bool init() override;

  void onContinue(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onBuy(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onClose(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  // Coin counter: counts the shown value to g_nCoin in 20 ticks of 0.05 s.
  void startUpdate();
  void updateCoin(float dt);
  void closeDlg();
  void onEmpty(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;
  int m_bFailOnClose = 1;  // 0 once the player has paid
  float m_fShownCoins = 0;
  float m_fCoinStep = 0;
  eng::Label* m_pCoinLabel = nullptr;

 protected:
  ~ContinueLayer() override = default;

 private:
  bool m_bLeaving = false;
};
