// Scene: a root node the size of the design area.
#include "engine/director.hpp"
#include "engine/scene.hpp"

namespace eng {

Ref<Scene> Scene::create() { return createInit<Scene>(); }

bool Scene::init() {
    Director* d = Director::current();
    setContentSize(d ? d->getWinSize() : Size(648.0f, 1151.0f));
    return true;
}

}  // namespace eng
