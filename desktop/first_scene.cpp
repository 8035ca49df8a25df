#include "desktop/first_scene.hpp"

#include "app/player_state.hpp"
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

// Until the title screen and the map exist the game opens on the board of the
// asked-for level, else of the player's current level.
eng::Ref<eng::Scene> createFirstScene(int level) {
    const int n = level > 0 ? level : g_nLevelIndex;
    g_nLevelIndex = n;
    if (auto scene = GameLayer::scene()) return scene;
    if (auto scene = createBoardScene(n)) return scene;
    return createTitlePictureScene();
}
