// Level start dialog: level name, stars held, goal row, Play and Close.
#include "dialogs/target_layer.hpp"

#include <cstdio>

#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "app/text_list.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "engine/tmx_map.hpp"
#include "engine/ui/image_view.hpp"
#include "engine/ui/text.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"

using namespace dialog_frame;

// Builds the start dialog for level g_nLevelIndex and leads from it into the game or back to the
// map. init() loads the layout, fills in title and stars, and passes the layout to addGoalIcons(),
// which reads moves and goals from the level's map file. goalIconXs() and smallImagePath() are
// helpers without state for that row. onPlay() and onBack() are the two exits and share
// m_bLeaving, so once one has taken effect the other does nothing.
eng::Ref<TargetLayer> TargetLayer::create() { return eng::createInit<TargetLayer>(); }

bool TargetLayer::init() {
  if (!eng::Layer::init()) return false;
  setTag(TAG_LEVEL_START);
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "TargetUi.json");
  // Without the layout the dialog fails to build. The widgets looked up below are optional: one
  // that is not found only loses its own part.
  if (!layout) return false;

  if (auto* close = layout.find<eng::ui::Widget>("buttonClose"))
    close->addClickEventListener([this](eng::ui::Widget* w) { onBack(w); });
  if (auto* play = layout.find<eng::ui::Widget>("buttonPlay")) {
    play->addClickEventListener([this](eng::ui::Widget* w) { onPlay(w); });
    // Pulses the Play button for as long as it exists: half a second up to 1.2, half a second back
    // to 1.
    play->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f))));
  }
  if (auto* title = outlinedTitle(layout, "lblLevel", 4)) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", g_nLevelIndex);
    title->setString(text);
    title->setRotation(-1);
  }
  if (auto* star = layout.find<eng::ui::ImageView>("imageStar")) {
    // A level index outside the table, or a stored value outside 0..3, falls back to 0, so the
    // path below names one of the pictures 0 to 3.
    int stars = (g_nLevelIndex >= 0 && g_nLevelIndex < LEVEL_SLOTS) ? g_nLevelStars[g_nLevelIndex] : 0;
    if (stars < 0 || stars > 3) stars = 0;
    char path[80];
    std::snprintf(path, sizeof path, "Glacey_res/pic/ui/dialog/level_star%d.png", stars);
    star->loadTexture(getResPath(path));
  }
  addGoalIcons(layout);

  m_pPanel->setPosition(0, VIRT_HEIGHT + 40);
  m_pPanel->runAction(slideIn(eng::Vec2(0, 30)));
  return true;
}

// An odd count puts the middle icon on the anchor, an even count puts the anchor midway between
// the two middle ones. With anchor 320, three icons stand at 220, 320, 420 and four at 170, 270,
// 370, 470. A count of zero or less gives an empty list.
std::vector<float> TargetLayer::goalIconXs(int count, float anchorX) {
  std::vector<float> xs;
  if (count <= 0) return xs;
  int half = count / 2;
  float first = (count % 2 == 1) ? anchorX - 100.0f * half : anchorX - 100.0f * half + 50.0f;
  for (int i = 0; i < count; ++i) xs.push_back(first + 100.0f * i);
  return xs;
}

// Inserts "_s" before the last four characters, so it relies on a dot and a three-letter
// extension. Shorter paths come back unchanged.
std::string TargetLayer::smallImagePath(const std::string& path) {
  if (path.size() < 4) return path;
  return path.substr(0, path.size() - 4) + "_s" + path.substr(path.size() - 4);
}

// Each early return leaves out the goal row but keeps the dialog usable, because init() does not
// depend on the result.
void TargetLayer::addGoalIcons(const Layout& layout) {
  eng::Node* root = layout.root;
  eng::Node* anchor = eng::ui::Widget::findByName(root, "lblTargetPos");
  if (!anchor) {
    reportProblem("TargetUi.json: no widget named \"lblTargetPos\"");
    return;
  }
  // The widget only marks where the row goes; its position is still read after it is hidden.
  anchor->setVisible(false);
  const std::string file = LevelsData::levelFile(g_nLevelIndex);
  auto loaded = eng::TmxMap::loadFile(fullResPath(getResPath(file)));
  if (!loaded) {
    reportProblem(loaded.error);
    return;
  }
  const int moves = toInt(loaded.map->property("moves"));
  if (auto* movesText = layout.find<eng::ui::Text>("lblMoves"))
    movesText->setString("Goals in " + std::to_string(moves) + (moves == 1 ? " move" : " moves"));
  const auto counts = componentsSeparatedByString(loaded.map->property("target_count"), ",");
  // A boss level counts every delivery for all its goals, against the first count.
  const bool boss = getLevelType(g_nLevelIndex) == LEVEL_BOSS;
  std::vector<int> types;
  std::vector<int> required;
  const auto pieces = componentsSeparatedByString(loaded.map->property("target_index"), ",");
  for (size_t i = 0; i < pieces.size(); ++i) {
    int type = toInt(pieces[i]);
    // Only pieces with a picture can be shown; others are data faults.
    if (isCandyType(type) && g_CandyInfos[type].strImage[0] != '\0') {
      types.push_back(type);
      const size_t from = boss ? 0 : i;
      // Uses the position in target_index, not in `types`, so a skipped entry does not shift later
      // counts. With counts "10,20" the second piece needs 20; on a boss level both get 10. A
      // missing count becomes 0.
      required.push_back(from < counts.size() ? toInt(counts[from]) : 0);
    } else {
      reportProblem(file + ": target_index names no piece: \"" + pieces[i] + "\"");
    }
  }
  // Spaced by the accepted pieces only, so a skipped entry leaves no gap in the row.
  auto xs = goalIconXs(static_cast<int>(types.size()), anchor->getPositionX());
  auto* director = eng::Director::current();
  for (size_t i = 0; i < types.size(); ++i) {
    std::string plain = getResPath(g_CandyInfos[types[i]].strImage);
    std::string small = smallImagePath(plain);
    // Loading the small picture doubles as the test for its existence; otherwise the full-size one
    // is used.
    bool hasSmall = director && director->getTextureCache().getOrLoad(small);
    auto icon = eng::Sprite::create(hasSmall ? small : plain);
    // A picture that cannot be made leaves its place empty; the other icons keep their x.
    if (!icon) continue;
    icon->setScale(0.6f);
    icon->setPosition(xs[i], anchor->getPositionY());
    root->addChild(icon, 2);
    // The count under each icon; a boss level's one shared count once, under the row.
    if (boss && i + 1 < types.size()) continue;
    // The shared boss count is centred on the row's anchor, not under the last icon.
    const float x = boss ? anchor->getPositionX() : xs[i];
    if (auto count = eng::Label::createWithTTF(std::to_string(required[i]), FONT_PATH1, 28)) {
      count->setTextColor(DIALOG_INK);
      count->enableOutline(eng::Color4B(255, 255, 255, 255), 3);
      count->setPosition(x, anchor->getPositionY() - 50);
      count->setName("goalCount");
      root->addChild(count, 3);
    }
  }
}

void TargetLayer::onPlay(eng::Node*) {
  if (m_bLeaving) return;
  playClick();
  // Checked before leaving: without a life the dialog stays open and m_bLeaving stays false, so
  // Play can be tried again after a refill.
  if (!canStartLevel()) {
    // No silent start without a life: the map says so and offers the refill.
    if (g_DialogHosts.map.openOutOfLives) g_DialogHosts.map.openOutOfLives();
    return;
  }
  // Marked as leaving only when the change of screen was accepted; after a refusal both buttons
  // still work.
  if (goToLoading(dialog_dest::GAME)) m_bLeaving = true;
}

void TargetLayer::onBack(eng::Node* sender) {
  // Once Play has started the loading screen, the close button and the back key no longer remove
  // the dialog.
  if (m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  eng::Ref<TargetLayer> keep(this);  // removal may drop the last handle
  removeFromParent(true);
}

void TargetLayer::onEmpty(eng::Node*) {}
void TargetLayer::closeDlg() {}

