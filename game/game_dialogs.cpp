// Opening the game screen's dialogs, and the slots through which they call
// the screen back (dialogs/dialog_hosts.hpp).

#include "game/game_dialogs.hpp"

#include "app/player_state.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/goal_texts.hpp"
#include "dialogs/pause_layer.hpp"
#include "engine/ui/widget.hpp"
#include "game/game_layer.hpp"
#include "level/level_classification.hpp"

namespace game_dialogs {

namespace {
// Gives null both for a null node and for one of another type, so the functions below need a
// single test.
PauseLayer* asPause(eng::Node* node) { return dynamic_cast<PauseLayer*>(node); }
}  // namespace

eng::Ref<eng::Node> createPauseDialog() { return PauseLayer::create(); }

// Added only when it has no parent, so showing it again does not add it twice.
void showPauseDialog(eng::Node* screen, eng::Node* pause) {
    PauseLayer* p = asPause(pause);
    if (!p || !screen) return;
    if (!p->getParent()) screen->addChild(eng::Ref<eng::Node>(p), 1000);
    p->showPause();
}

// May be called for a dialog that is already off the screen; only the removal depends on a parent.
void hidePauseDialog(eng::Node* pause) {
    PauseLayer* p = asPause(pause);
    if (!p) return;
    p->hidePause();
    if (p->getParent()) p->removeFromParent(false);
}

bool isPauseDialogShown(const eng::Node* pause) {
    const auto* p = dynamic_cast<const PauseLayer*>(pause);
    return p && p->isShown();
}

// When there is no pause dialog, the current game screen is resumed directly, so a game paused
// without one can still go on.
void resumeFromPauseDialog(eng::Node* pause) {
    if (PauseLayer* p = asPause(pause))
        p->onResume(nullptr, eng::ui::TouchEventType::Ended);
    else if (GameLayer* screen = GameLayer::getInstance())
        screen->OnResumeClicked();
}

// At z 100000 it lies above the pause dialog, which is added at 1000.
bool openContinueDialog(GameLayer* screen) {
    auto dialog = ContinueLayer::create();
    if (!screen || !dialog) return false;
    screen->addChild(dialog, 100000);
    return true;
}

bool openFailedDialog(GameLayer* screen) {
    auto dialog = FailedLayer::create();
    if (!screen || !dialog) return false;
    screen->addChild(dialog, 100000);
    return true;
}

bool openCompleteDialog(GameLayer* screen) {
    auto dialog = CompleteLayer::create();
    if (!screen || !dialog) return false;
    screen->addChild(dialog, 100000);
    return true;
}

// Position and booster are set before the dialog joins the screen. closeBuyBoosterDialog finds it
// again by the tag given here.
bool openBuyBoosterDialog(GameLayer* screen, int booster, eng::Vec2 position) {
    auto dialog = BuyItemLayer::create();
    if (!screen || !dialog) return false;
    dialog->setPosition(position);
    dialog->setInitInfo(booster);
    screen->addChild(dialog, 10, TAG_BUY_BOOSTER);
    return true;
}

bool closeBuyBoosterDialog(GameLayer* screen) {
    auto* dialog = screen ? dynamic_cast<BuyItemLayer*>(screen->getChildByTag(TAG_BUY_BOOSTER)) : nullptr;
    if (!dialog) return false;
    dialog->onClose(nullptr, eng::ui::TouchEventType::Ended);
    return true;
}

// The slots hold the plain `screen` pointer and read its state when called, not now.
// disconnectHosts must therefore run before the screen is destroyed.
void connectHosts(GameLayer* screen) {
    auto& slots = g_DialogHosts.game;
    slots.add5Moves = [screen] { screen->add5Moves(); };
    slots.showFailed = [screen](int final) { screen->ShowFailed(final); };
    slots.updateBooster = [screen] { screen->updateBooster(nullptr); };
    slots.onResumeClicked = [screen] { screen->OnResumeClicked(); };
    slots.levelResult = [screen] { return LevelResult{g_nScore, screen->m_nStars, g_NewGame}; };
    // Lists what is left of each goal: 20 required and 14 collected gives 6. Finished goals are
    // passed on too, with 0 or less.
    slots.missingGoals = [screen] {
        std::vector<GoalLeft> open;
        for (int g = 0; g < screen->goalCount(); ++g)
            open.push_back({screen->goalType(g), screen->goalRequired(g) - screen->goalCollected(g)});
        return missingGoalsText(open, getLevelType(g_nLevelIndex) == LEVEL_BOSS);
    };
}

// Replacing the whole group drops every callback at once, and with them the pointers to the
// screen.
void disconnectHosts() { g_DialogHosts.game = {}; }

}  // namespace game_dialogs
