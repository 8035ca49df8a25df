// Call sites of the game screen's dialogs. The dialog classes (PauseLayer,
// ContinueLayer, FailedLayer, CompleteLayer, BuyItemLayer) are not built yet:
// every opener below is the one place to wire its dialog in, and until then
// reports that nothing was opened.

#include "game/game_dialogs.hpp"

#include "engine/node.hpp"
#include "game/game_layer.hpp"

namespace game_dialogs {

// TODO(dialogs): PauseLayer::create(), added hidden by the caller.
eng::Ref<eng::Node> createPauseDialog() { return nullptr; }

// TODO(dialogs): PauseLayer::showPause().
void showPauseDialog(eng::Node* pause) {
    if (pause) pause->setVisible(true);
}

// TODO(dialogs): PauseLayer::hidePause().
void hidePauseDialog(eng::Node* pause) {
    if (pause) pause->setVisible(false);
}

bool isPauseDialogShown(const eng::Node* pause) { return pause && pause->isVisible(); }

// TODO(dialogs): PauseLayer::onResume(nullptr, touch ended).
void resumeFromPauseDialog(eng::Node* pause) {
    hidePauseDialog(pause);
    if (GameLayer* screen = GameLayer::getInstance()) screen->OnResumeClicked();
}

// TODO(dialogs): ContinueLayer::create() at z 100000.
bool openContinueDialog(GameLayer*) { return false; }

// TODO(dialogs): FailedLayer::create() at z 100000.
bool openFailedDialog(GameLayer*) { return false; }

// TODO(dialogs): CompleteLayer::create() at z 100000.
bool openCompleteDialog(GameLayer*) { return false; }

// TODO(dialogs): BuyItemLayer::create(), setPosition(position), setInitInfo(booster), z 10.
bool openBuyBoosterDialog(GameLayer*, int, eng::Vec2) { return false; }

}  // namespace game_dialogs
