#pragma once
// The dialogs the game screen opens (pause, continue, failed, level complete,
// buy booster). Each opener adds its dialog to the screen and returns true,
// or false when the dialog could not be built (its layout is missing): the
// session then carries on without it.

#include "engine/ref.hpp"
#include "engine/types.hpp"

namespace eng {
class Node;
}
class GameLayer;

namespace game_dialogs {

// The pause dialog; null when it cannot be built.
eng::Ref<eng::Node> createPauseDialog();
// Shown on `screen` at z 1000. Hidden, it is also taken off the screen (the
// screen keeps it): its full-screen touch shield would otherwise still claim
// touches under the hidden dialog.
void showPauseDialog(eng::Node* screen, eng::Node* pause);
void hidePauseDialog(eng::Node* pause);
bool isPauseDialogShown(const eng::Node* pause);
// Closes it as its resume button does (which calls GameLayer::OnResumeClicked).
void resumeFromPauseDialog(eng::Node* pause);

bool openContinueDialog(GameLayer* screen);
bool openFailedDialog(GameLayer* screen);
bool openCompleteDialog(GameLayer* screen);
// `position`: where the shop sits relative to the screen centre.
bool openBuyBoosterDialog(GameLayer* screen, int booster, eng::Vec2 position);
// Closes an open buy-booster dialog as its close button does; false when none is open.
bool closeBuyBoosterDialog(GameLayer* screen);

// Fills the dialogs' slots for calling the screen back; cleared when it goes.
void connectHosts(GameLayer* screen);
void disconnectHosts();

}  // namespace game_dialogs
