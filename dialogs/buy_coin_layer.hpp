#pragma once
// Get-coins dialog: 5 coins for watching an interstitial advert, 18 for a
// finished rewarded video (granted when the host reports it). On a host whose
// rewarded offer is a free gift on a cool-down, the offer says so and its
// button shows the time left; a host without adverts has no advert offer.
// Opened through OnBuyCoin on top of whatever lacks coins.
#include "engine/layer.hpp"
#include "engine/vec2.hpp"

namespace eng::ui {
class Button;
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

// Coins of offer 0 (interstitial) and offer 1 (rewarded video).
extern const int nCoinCount[2];

class BuyCoinLayer : public eng::Layer {
 public:
  static eng::Ref<BuyCoinLayer> create();
  bool init() override;

  void onBuy(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  // Refreshes the opener's coin display, then closes the dialog.
  void startUpdateUi();
  void onClose(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void closeDlg();
  void onEmpty(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;

  // The open get-coins dialog, or null; cleared when it goes.
  static BuyCoinLayer* g_buyCoinThis;

  void onExit() override;

 protected:
  ~BuyCoinLayer() override;

 private:
  // The gift offer's button: "Get" when ready, else the time left.
  void updateGiftButton(float dt);

  bool m_bLeaving = false;
  eng::ui::Button* m_pGiftButton = nullptr;
};

// Creates the get-coins dialog at `position` in `parent`, z 10000. Callers
// pass the negative of the parent's own position so it covers the screen.
eng::Ref<BuyCoinLayer> OnBuyCoin(eng::Node* parent, const eng::Vec2& position);
