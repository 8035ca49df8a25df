#include "desktop/first_scene.hpp"

#include "app/loading_layer.hpp"
#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "board/board_scene.hpp"
#include "game/game_layer.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace {

// Shown when the level cannot be read: the title picture (the reason is on stderr).
eng::Ref<eng::Scene> createTitlePictureScene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(120, 190, 235, 255), 648, 1151));
    if (auto pic = eng::Sprite::create("Glacey_res/pic_bg/mainpic.png")) {
        pic->setPosition(324, 575);
        scene->addChild(pic);
    }
    return scene;
}

} // namespace

// A level asked for on the command line opens straight away; otherwise the
// game starts on the title screen. Either way the dialogs can then change
// screens through the loading screen.
eng::Ref<eng::Scene> createFirstScene(int level) {
    connectLoadingScreen();
    if (level <= 0) return MenuLayer::scene();
    g_nLevelIndex = level;
    if (auto scene = GameLayer::scene()) return scene;
    if (auto scene = createBoardScene(level)) return scene;
    return createTitlePictureScene();
}
