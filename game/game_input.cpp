// GameLayer input: the layer's own touches (booster buttons, the booster's
// tap on the board), the pause button, resuming, and the back key. Swaps are
// the board's own touch handling.

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "board/game_board.hpp"
#include "dialogs/back_key.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/touch.hpp"
#include "engine/ui/button.hpp"
#include "game/game_dialogs.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"

using eng::Vec2;

namespace {

bool boardRefusesInput(GameBoard* board) {
    return !board || board->isRunning() || board->m_fTouchDelay > 0;
}

}  // namespace

void GameLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchBeganAt(convertToNodeSpace(touches.front()->getLocation()));
}

void GameLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    (void)touches.front()->getLocation();
}

void GameLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchEndedAt(convertToNodeSpace(touches.front()->getLocation()));
}

void GameLayer::touchBeganAt(Vec2 location) {
    if (m_pBoard) m_pBoard->stopHint();
    if (m_bCelebrating) {
        skipCelebration();
        return;
    }
    if (g_GameOver || g_GamePause || m_bBonusPhase || boardRefusesInput(m_pBoard)) return;
    for (int b = 0; b < BOOSTER_SLOTS; ++b) {
        eng::ui::Button* button = m_pBoosterButtons[b];
        if (!button || !button->getBoundingBox().containsPoint(location)) continue;
        // A booster waiting for its tap stays the one that is applied.
        if (g_bSelect_boost) return;
        m_nSelectedBooster = b;
        if (g_BoosterInfos[b].nCount < 1) openBoosterShop(b);
        return;
    }
}

void GameLayer::touchEndedAt(Vec2 location) {
    if (m_nSelectedBooster < 0 || !g_bSelect_boost) return;
    // The tap waits, booster still selected, while the board moves or the game is held.
    if (g_GameOver || g_GamePause || m_bBonusPhase || boardRefusesInput(m_pBoard)) return;
    applyBooster(location);
}

void GameLayer::OnPause(eng::Node*) {
    // Once the level is decided its dialogs own the screen; paused is paused.
    if (g_GameOver || g_GamePause) return;
    if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
    g_GamePause = true;
    if (m_pBoard) {
        m_pBoard->stop();
        // Nothing on the board advances while the dialog is up.
        m_pBoard->pause();
        m_pBoard->setTouchEnabled(false);
    }
    if (eng::Node* button = pauseButton()) button->setVisible(false);
    game_dialogs::showPauseDialog(this, m_pPauseLayer);
}

void GameLayer::OnResumeClicked() {
    g_GamePause = false;
    game_dialogs::hidePauseDialog(m_pPauseLayer);
    if (m_pBoard) {
        m_pBoard->resume();
        m_pBoard->setTouchEnabled(true);
    }
    setTouchEnabled(true);
    if (g_App) g_App->playBGM(static_cast<_BGM_ID>(m_nLevelType + 1), true);
    if (eng::Node* button = pauseButton()) button->setVisible(true);
}

// The back key: the topmost dialog first (back_key.hpp); with none, an armed
// booster is put down, then the game pauses or resumes. Once the level is
// decided only its dialogs answer the key.
void GameLayer::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back) return;
    eng::Director* d = eng::Director::current();
    eng::Node* root = d && d->getRunningScene() ? static_cast<eng::Node*>(d->getRunningScene()) : this;
    if (backKeyOnDialogs(root) != BackKeyOutcome::NO_DIALOG || g_GameOver) return;
    if (g_bSelect_boost) {
        deselectBooster(nullptr);
        return;
    }
    if (g_GamePause)
        game_dialogs::resumeFromPauseDialog(m_pPauseLayer);  // paused without a dialog to show it
    else
        OnPause(nullptr);
}
