#include "desktop/first_scene.hpp"

#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

// Until the title screen and the map exist the game opens on the title
// picture; a board scene replaces this as soon as the board can run alone.
eng::Ref<eng::Scene> createFirstScene(int /*level*/) {
    auto scene = eng::Scene::create();
    auto bg = eng::LayerColor::create(eng::Color4B(120, 190, 235, 255), 648, 1151);
    scene->addChild(bg);
    if (auto pic = eng::Sprite::create("Glacey_res/pic_bg/mainpic.png")) {
        pic->setPosition(324, 575);
        scene->addChild(pic);
    }
    return scene;
}
