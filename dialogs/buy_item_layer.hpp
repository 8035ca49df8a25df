#pragma once
// Buy-booster dialog: sells one booster kind for coins, one or three at a
// time; too few coins open the get-coins dialog on top. Tag 10009. The opener
// sets the position, calls setInitInfo(booster) and adds it (game screen: z 10).
#include "dialogs/dialog_tags.hpp"
#include "engine/layer.hpp"

namespace eng::ui {
class Widget;
class Text;
enum class TouchEventType;
}  // namespace eng::ui

class BuyItemLayer : public eng::Layer {
 public:
  static eng::Ref<BuyItemLayer> create();
  bool init() override;
  // The opener places the dialog by its booster button; the card stays
  // centred on the screen wherever that puts the layer.
  void setPosition(const eng::Vec2& p) override;
  using eng::Layer::setPosition;

  // booster: row 0..4 of g_BoosterInfos (others are clamped into range).
  void setInitInfo(int booster);
  void onBuy(eng::ui::Widget* sender, eng::ui::TouchEventType type);   // one
  void onBuy1(eng::ui::Widget* sender, eng::ui::TouchEventType type);  // three
  void onClose(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void closeDlg();
  // Shows g_nCoin and starts the map's coin counter when the map is open.
  void updateCoin();
  void onEmpty(eng::Node* sender);

  // Price of `count` boosters of row `booster` (1: p, 3: 3 × (p − 2)).
  static int priceOf(int booster, int count);

  eng::Node* m_pPanel = nullptr;
  eng::ui::Text* m_pTotalCoinLabel = nullptr;
  int m_nBooster = 0;
  eng::ui::Widget* m_pRoot = nullptr;

 protected:
  ~BuyItemLayer() override = default;

 private:
  void buy(eng::ui::Widget* sender, eng::ui::TouchEventType type, int count);
  bool m_bLeaving = false;
};
