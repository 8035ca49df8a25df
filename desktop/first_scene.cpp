#include "desktop/first_scene.hpp"

#include "app/loading_layer.hpp"
#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "engine/scene.hpp"
#include "game/game_layer.hpp"

// A level asked for on the command line opens straight away; otherwise, or
// when that level cannot be read (the reason is reported), the game starts on
// the title screen. Either way the dialogs can then change screens through
// the loading screen.
eng::Ref<eng::Scene> createFirstScene(int level) {
    connectLoadingScreen();
    if (level > 0) {
        g_nLevelIndex = level;
        if (auto scene = GameLayer::scene()) return scene;
    }
    return MenuLayer::scene();
}
