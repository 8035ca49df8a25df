/*
 * Gives the desktop host a callback that opens the game's exit dialog. Director and scene are
 * looked up when the question is asked, not when it is installed, so the dialog lands on the scene
 * running then. The tag keeps a second request from stacking another dialog.
 */
#include "desktop/exit_question.hpp"

#include "app/desktop_host.hpp"
#include "app/game_app.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/err_dlg.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"

namespace {
// Above every screen of the game, below nothing the player must reach first.
constexpr int Z_EXIT_QUESTION = 100000;
} // namespace

void installExitQuestion(GameApp& app) {
    DesktopHost* host = app.desktopHost();
    if (!host) return;
    host->setExitQuestion([] {
        eng::Director* director = eng::Director::current();
        eng::Scene* scene = director ? director->getRunningScene() : nullptr;
        if (!scene || scene->getChildByTag(TAG_EXIT_NOTICE)) return;
        auto dialog = ErrDlg::create();
        if (!dialog) return;
        dialog->setType(ERRDLG_EXIT);
        scene->addChild(dialog, Z_EXIT_QUESTION, TAG_EXIT_NOTICE);
    });
}
