// LoadScene: save, wait, fade into the next screen.
#include "app/loading_layer.hpp"

#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "game/game_layer.hpp"
#include "map/level_layer.hpp"

eng::Ref<eng::Scene> LoadScene::scene(LAYER_ID id) {
  auto scene = eng::Scene::create();
  setSceneBackdrop(scene.get(), "Glacey_res/pic/ui/dialog/start_bg.png");
  if (auto layer = create(id)) scene->addChild(layer);
  return scene;
}

eng::Ref<LoadScene> LoadScene::create(LAYER_ID id) { return eng::createInit<LoadScene>(id); }

bool LoadScene::init(LAYER_ID id) {
  if (!eng::Layer::init()) return false;
  m_nTarget = id;
  const eng::Vec2 centre(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
  // The pictures and the label are optional: one that cannot be created is left out, and the save
  // and the timer below still run.
  if (auto back = eng::Sprite::create(getResPath("Glacey_res/pic/ui/dialog/start_bg.png"))) {
    back->setPosition(centre);
    back->setScale(2.2f);
    addChild(back);
  }
  char icon[64];
  // randomBelow(4) gives 0..3, so the icon number is 1..4.
  std::snprintf(icon, sizeof icon, "Glacey_res/pic/ui/dialog/loading_icon%ld.png", 1 + randomBelow(4));
  if (auto picture = eng::Sprite::create(getResPath(icon))) {
    picture->setPosition(centre);
    addChild(picture);
  }
  if (auto label = eng::Label::createWithTTF("Loading...", FONT_PATH1, 40)) {
    label->setPosition(317, 170);
    label->setTextColor(eng::Color4B(2, 147, 200, 255));
    label->enableOutline(eng::Color4B(255, 255, 255, 200), 5);
    label->setScaleX(0.8f);
    addChild(label);
  }
  if (g_App) g_App->saveSetting();
  // The destination is built when this timer fires, not when the screen opens, so g_nLevelIndex is
  // read at that later moment.
  scheduleOnce([this](float dt) { onLoadFinish(dt); }, WAIT_SECONDS, "load");
  return true;
}

eng::Ref<eng::Scene> LoadScene::destinationScene(int id) {
  if (id == LAYER_GAME) {
    // A null scene falls through to the report, which takes its reason from
    // GameLayer::lastError().
    if (auto game = GameLayer::scene()) return game;
    char message[160];
    std::snprintf(message, sizeof message, "level %d cannot be played: %s", g_nLevelIndex,
                  GameLayer::lastError().c_str());
    if (g_App)
      g_App->reportProblem(message);
    else
      std::fprintf(stderr, "glacey: %s\n", message);
    // With the id changed to the plain map, neither pending action below applies.
    id = LAYER_MAP;
  }
  auto map = LevelLayer::scene();
  // Read after LevelLayer::scene(), so the action goes to the layer that is current once the map
  // is built. When it is null the map opens without an action.
  if (LevelLayer* layer = LevelLayer::g_levellayer) {
    if (id == LAYER_MAP_REPLAY) layer->m_nPendingAction = PENDING_REPLAY;
    if (id == LAYER_MAP_NEXT) layer->m_nPendingAction = PENDING_NEXT;
  }
  return map;
}

void LoadScene::onLoadFinish(float) {
  eng::Director* director = eng::Director::current();
  if (!director) return;
  director->replaceScene(destinationScene(m_nTarget), FADE_SECONDS);
}

void connectLoadingScreen() {
  g_DialogHosts.loadingScene = [](int destination) {
    // Dialogs pass a plain int, so the range is checked before the cast: 3 is kept, 4 or -1 opens
    // the map. The test relies on LAYER_ID running without gaps from LAYER_GAME to LAYER_MAP_NEXT;
    // a value added after the last one needs a new upper bound.
    const bool known = destination >= LAYER_GAME && destination <= LAYER_MAP_NEXT;
    return LoadScene::scene(known ? static_cast<LAYER_ID>(destination) : LAYER_MAP);
  };
}
