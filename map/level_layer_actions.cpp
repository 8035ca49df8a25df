// LevelLayer actions: choosing a level, the pending replay / next actions
// the loading screen leaves, and the back key.
#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "dialogs/back_key.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/actions.hpp"
#include "engine/key_code.hpp"
#include "engine/ui/widget.hpp"
#include "map/level_layer.hpp"
#include "map/map_dialogs.hpp"


namespace {

// Opens level `level`'s start dialog after the pause the pending actions take.
eng::Ref<eng::Action> offerLevelLater(LevelLayer* map, int level) {
  return eng::Sequence::create(eng::DelayTime::create(1.3f), eng::CallFunc::create([map] {
                                 map->m_nPendingAction = PENDING_NONE;
                               }),
                               eng::CallFunc::create([map, level] {
                                 map->onSelectLevelByInt(level);
                                 // Sent back for want of a life: say so, and offer the refill.
                                 if (!canStartLevel()) map_dialogs::openOutOfLives(map);
                               }));
}

}  // namespace

void LevelLayer::onSelectLevel(eng::ui::Widget* sender) {
  if (m_nPendingAction != PENDING_NONE || !sender) return;
  if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
  onSelectLevelByInt(sender->getTag());
}

void LevelLayer::onSelectLevelByInt(int level) {
  // A button never labelled has no level; 0 would start a level that does not exist.
  if (level < 1) return;
  g_nLevelIndex = level;
  if (level > MAX_LEVEL) return;
  // One start dialog at a time (two taps in one frame would stack two).
  if (getChildByTag(TAG_LEVEL_START)) return;
  map_dialogs::openStartDialog(this);
}

void LevelLayer::replay() { runAction(offerLevelLater(this, g_nLevelIndex)); }

void LevelLayer::nextplay() {
  g_nLevelIndex += 1;
  if (g_nLevelIndex > MAX_LEVEL) {
    g_nLevelIndex = MAX_LEVEL;
    m_nPendingAction = PENDING_NONE;
    map_dialogs::openAllDoneNotice(this);
    return;
  }
  runAction(offerLevelLater(this, g_nLevelIndex));
}

void LevelLayer::checkShowDlg() {
  // A star box carries out the pending action itself when it closes.
  if (checkGetItemByStar()) return;
  runPendingAction();
}

void LevelLayer::runPendingAction() {
  if (m_nPendingAction == PENDING_NEXT) nextplay();
  if (m_nPendingAction == PENDING_REPLAY) replay();
}

// The back key's rule (back_key.hpp): the topmost dialog first; with none
// open, the question whether to leave the game.
void LevelLayer::onBack(eng::Node* sender) {
  if (sender && g_App) g_App->playEff(EFF_BN_PRESSED, -1);
  eng::Director* d = eng::Director::current();
  eng::Node* root = d && d->getRunningScene() ? static_cast<eng::Node*>(d->getRunningScene()) : this;
  if (backKeyOnDialogs(root) != BackKeyOutcome::NO_DIALOG) return;
  map_dialogs::openExitQuestion(this);
}

void LevelLayer::onKeyReleased(eng::KeyCode key) {
  if (key != eng::KeyCode::Back) return;
  // The first second after opening and a pending replay or next sequence.
  if (getNumberOfRunningActions() > 0) return;
  onBack(nullptr);
}
