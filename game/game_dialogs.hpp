#pragma once
// The dialogs the game screen opens (pause, continue, failed, level complete,
// buy booster). Each opener adds its dialog to the screen and returns true;
// until a dialog class exists its opener does nothing and returns false, and
// the session carries on without it.

#include "engine/ref.hpp"
#include "engine/types.hpp"

namespace eng {
class Node;
}
class GameLayer;

namespace game_dialogs {

// The pause dialog, created hidden; null until that dialog exists.
eng::Ref<eng::Node> createPauseDialog();
void showPauseDialog(eng::Node* pause);
void hidePauseDialog(eng::Node* pause);
bool isPauseDialogShown(const eng::Node* pause);
// Closes it as its resume button does (which calls GameLayer::OnResumeClicked).
void resumeFromPauseDialog(eng::Node* pause);

bool openContinueDialog(GameLayer* screen);
bool openFailedDialog(GameLayer* screen);
bool openCompleteDialog(GameLayer* screen);
// `position`: where the shop sits relative to the screen centre.
bool openBuyBoosterDialog(GameLayer* screen, int booster, eng::Vec2 position);

}  // namespace game_dialogs
