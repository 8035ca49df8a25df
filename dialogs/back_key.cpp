// The back key on dialogs: which dialog is on top, and what its close button is.
#include "dialogs/back_key.hpp"

#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/no_lives_layer.hpp"
#include "dialogs/pause_layer.hpp"
#include "dialogs/rate_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/node.hpp"
#include "engine/ui/widget.hpp"

namespace {

using eng::ui::TouchEventType;

// The dialog's close button pressed by the key; false for a dialog without one.
// A dialog already leaving ignores the call (each guards itself).
bool pressClose(eng::Node* dialog) {
  if (auto* d = dynamic_cast<TargetLayer*>(dialog)) return d->onBack(nullptr), true;
  if (auto* d = dynamic_cast<ErrDlg*>(dialog)) return d->onClose(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<SettingLayer*>(dialog)) return d->onClose(nullptr), true;
  if (auto* d = dynamic_cast<BuyCoinLayer*>(dialog)) return d->onClose(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<BuyItemLayer*>(dialog)) return d->onClose(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<ContinueLayer*>(dialog)) return d->onClose(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<FailedLayer*>(dialog)) return d->onBack(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<GetItemLayer*>(dialog)) return d->onClose(nullptr, TouchEventType::Ended), true;
  if (auto* d = dynamic_cast<NoLivesLayer*>(dialog)) return d->onClose(nullptr), true;
  if (auto* d = dynamic_cast<DailyLayer*>(dialog)) return d->close_dialog(), true;
  if (auto* d = dynamic_cast<RateLayer*>(dialog)) return d->close_dialog(), true;  // "later"
  if (auto* d = dynamic_cast<PauseLayer*>(dialog)) return d->onResume(nullptr, TouchEventType::Ended), true;
  return false;  // CompleteLayer: next or replay is the player's to choose
}

bool isDialog(const eng::Node* n) {
  return dynamic_cast<const TargetLayer*>(n) || dynamic_cast<const ErrDlg*>(n) ||
         dynamic_cast<const SettingLayer*>(n) || dynamic_cast<const BuyCoinLayer*>(n) ||
         dynamic_cast<const BuyItemLayer*>(n) || dynamic_cast<const ContinueLayer*>(n) ||
         dynamic_cast<const FailedLayer*>(n) || dynamic_cast<const GetItemLayer*>(n) ||
         dynamic_cast<const DailyLayer*>(n) || dynamic_cast<const RateLayer*>(n) ||
         dynamic_cast<const PauseLayer*>(n) || dynamic_cast<const CompleteLayer*>(n) ||
         dynamic_cast<const NoLivesLayer*>(n);
}

// Drawing order: children below zero, the node, the rest (children are kept
// sorted by z, then by insertion). The last visible dialog drawn is on top.
void findTopmost(eng::Node* node, eng::Node*& top) {
  if (!node || !node->isVisible()) return;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) findTopmost(children[i].get(), top);
  if (isDialog(node)) top = node;
  for (; i < children.size(); ++i) findTopmost(children[i].get(), top);
}

}  // namespace

eng::Node* topmostDialog(eng::Node* root) {
  eng::Node* top = nullptr;
  findTopmost(root, top);
  return top;
}

BackKeyOutcome backKeyOnDialogs(eng::Node* root) {
  eng::Node* top = topmostDialog(root);
  if (!top) return BackKeyOutcome::NO_DIALOG;
  return pressClose(top) ? BackKeyOutcome::CLOSED_DIALOG : BackKeyOutcome::DIALOG_KEEPS;
}
