// LevelLayer lifecycle: building the map from its layout, entering and
// leaving the running scene, and the destructor.
#include "map/level_layer.hpp"

#include <cstdio>
#include <string>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "dialogs/lives.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "engine/ui/layout_loader.hpp"
#include "dialogs/dialog_clock.hpp"
#include "map/map_dialogs.hpp"

// Points at the newest map: the constructor and init set it, while onExit and the destructor clear
// it if it still names the map going away.
LevelLayer* LevelLayer::g_levellayer = nullptr;

namespace {

void report(const std::string& message) {
  if (g_App)
    g_App->reportProblem(message);
  else
    fprintf(stderr, "glacey: %s\n", message.c_str());
}

// Takes `name` out of the layout into `into`; null when the layout lacks it.
eng::Node* takeNode(eng::Node* layout, const std::string& name, eng::Node* into, int z) {
  // The returned pointer is borrowed: after the move `into` owns the node, and the layout can be
  // dropped.
  eng::Node* node = eng::ui::Widget::findByName(layout, name);
  if (!node) return nullptr;
  // Holds a reference across the move; without it, leaving the old parent could free the node
  // before `into` takes it.
  eng::Ref<eng::Node> keep(node);
  node->removeFromParent(false);
  into->addChild(keep, z);
  return node;
}

}  // namespace

eng::Ref<eng::Scene> LevelLayer::scene() {
  auto scene = eng::Scene::create();
  setSceneBackdrop(scene.get(), "Glacey_res/pic_bg/level_list_map_1.jpg");
  if (auto map = create()) scene->addChild(map);
  return scene;
}

eng::Ref<LevelLayer> LevelLayer::create() { return eng::createInit<LevelLayer>(); }

LevelLayer::LevelLayer() { g_levellayer = this; }

// Returns true even when buildMap fails, so the player still gets the top bar and dialogs over an
// empty map.
bool LevelLayer::init() {
  if (!eng::Layer::init()) return false;
  g_levellayer = this;
  m_nPendingAction = PENDING_NONE;
  m_fRibbonOffset = 0;
  if (!buildMap()) report(std::string(MAP_LAYOUT) + ": the level map cannot be built; it shows no levels");

  // Set-up.
  setTag(TAG_MAP);
  setKeyboardEnabled(true);
  setTouchEnabled(true);
  buildTopBar();
  if (g_App) g_App->playBGM(BGM_MENU, true);

  if (g_nGeneralLifeTime < 0) g_nGeneralLifeTime = 0;
  // The lives and their countdown, live while the map is shown.
  schedule([this](float) { countDownLifeTimers(); }, 1.0f, "lives");
  // Starting at the real total with a zero step keeps the counter still until startUpdate sets it
  // rolling.
  m_fShownCoins = static_cast<float>(g_nCoin);
  m_fCoinStep = 0;
  schedule([this](float dt) { updateCoin(dt); }, 0.05f, "coin");
  updateCoin(0);
  // m_nPendingAction was reset above and is read a second later, so whoever creates the map can
  // set it in between. The running action also makes onKeyReleased ignore the back key during that
  // second.
  runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { checkShowDlg(); })));

  // Before the daily reward: a claim at once starts the coin counter.
  map_dialogs::connect(this);
  init_daily_calc();
  if (g_bbonus_flag) map_dialogs::openDailyReward(this);
  return true;
}

// False when the scroll view, the layout or the base strip is missing, or when the segments found
// hold no level button. A single missing segment is reported and skipped.
bool LevelLayer::buildMap() {
  auto scroll = eng::ui::ScrollView::create(eng::Size(VIRT_WIDTH, VIRT_HEIGHT));
  if (!scroll) return false;
  scroll->setDirection(eng::ui::ScrollView::Direction::Vertical);
  scroll->setClippingToBounds(true);
  scroll->setDelegate(this);
  m_pScrollView = scroll.get();
  addChild(scroll);

  std::string error;
  eng::Ref<eng::Node> layout = eng::ui::LayoutLoader::load(getResPath(MAP_LAYOUT), &error);
  if (!layout) {
    report(error.empty() ? std::string(MAP_LAYOUT) + ": cannot be read" : error);
    return false;
  }
  eng::Node* inner = m_pScrollView;  // its children go into the inner container

  eng::Node* base = takeNode(layout.get(), "bg_map_ep0", inner, 0);
  if (!base) {
    report(std::string(MAP_LAYOUT) + ": no base strip \"bg_map_ep0\"");
    return false;
  }
  const float baseHeight = base->getContentSize().height;
  base->setPosition(VIRT_WIDTH / 2.0f, baseHeight / 2);
  m_fBaseHeight = baseHeight;
  float top = baseHeight;
  // Segments stack from the top edge of the base strip. `top` and the level count advance just for
  // segments that are kept, so a skipped one leaves neither a gap nor missing level numbers. If
  // the first two held 30 buttons each, they would start at levels 1 and 31, and the third at 61.
  m_nLevelsPerCycle = 0;
  for (int k = 1; k <= 5; ++k) {
    const std::string name = "bg_map_ep" + std::to_string(k);
    eng::Node* node = takeNode(layout.get(), name, inner, 0);
    if (!node) {
      report(std::string(MAP_LAYOUT) + ": no segment \"" + name + "\"");
      continue;
    }
    const float h = node->getContentSize().height;
    if (h <= 0) {
      // A segment without height would stall the ribbon; leave it out.
      report(std::string(MAP_LAYOUT) + ": segment \"" + name + "\" has no height (is its picture missing?)");
      node->setVisible(false);
      continue;
    }
    node->setPosition(VIRT_WIDTH / 2.0f, top + h / 2);
    auto segment = std::make_unique<BgSegment>(k - 1, node);
    segment->m_nFirstLevel = m_nLevelsPerCycle + 1;
    m_nLevelsPerCycle += segment->buttonCount();
    top += h;
    m_arrSegments.add(std::move(segment));
  }
  m_fCycleHeight = top - m_fBaseHeight;
  // Sets where scrollViewDidScroll begins to move segments. With a cycle of 6000 and a base of 300
  // this is -2000 and the threshold there is 1700, so the first segment goes to the top once the
  // view has scrolled up by 3700.
  m_fRibbonOffset = -m_fCycleHeight / 3;

  m_pMapLock = takeNode(layout.get(), "maplock", inner, Z_MAP_LOCK);
  if (m_pMapLock) m_pMapLock->setOpacity(255);

  if (auto marker = eng::Sprite::create(getResPath("Glacey_res/pic/ui/level_select/curlevel_icon.png"))) {
    // The anchor is the bottom centre, the marker's tip, so moveHeaderTo can place and turn the
    // marker about that point.
    marker->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_pLevelIcon = marker.get();
    // Over the gate's lock: on a gate level the marker would hide behind it.
    m_pScrollView->addChild(marker, Z_MAP_LOCK + 1);
  }
  // Comes last because it reads the segments, the cycle height and the lock, and because
  // moveHeaderTo does nothing until the marker exists.
  refresh(false);
  return m_nLevelsPerCycle > 0;
}

// Brings the lives up to date on entry instead of waiting for the first one-second tick.
void LevelLayer::onEnter() {
  eng::Layer::onEnter();
  countDownLifeTimers();
}

void LevelLayer::onExit() {
  advanceLifeTimers(dialogNow());
  // If a new map was created before this one leaves, g_levellayer already names the new one; both
  // it and the dialog slots then stay as they are.
  if (g_levellayer == this) g_levellayer = nullptr;
  map_dialogs::disconnect(this);
  eng::Layer::onExit();
}

LevelLayer::~LevelLayer() {
  if (g_levellayer == this) g_levellayer = nullptr;
  map_dialogs::disconnect(this);
  // The scroll view must stop calling this delegate before the teardown below empties the segment
  // list and removes the children.
  if (m_pScrollView) m_pScrollView->setDelegate(nullptr);
  m_pLevelIcon = nullptr;
  m_pMapLock = nullptr;
  // Segments and their buttons point into the node tree, so they go before removeAllChildren
  // releases the nodes.
  m_arrSegments = List<std::unique_ptr<BgSegment>>();
  unscheduleAllCallbacks();
  removeAllChildren(true);
  m_pScrollView = nullptr;
  // Runs after the children are gone, since textures they still used would not count as unused.
  if (eng::Director* director = eng::Director::current()) director->getTextureCache().removeUnused();
}
