// Star box dialog: what the box holds; OK grants it.
#include "dialogs/get_item_layer.hpp"

#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/star_box.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/sprite.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

namespace {
// Draws the contents of one star box and hands them over when OK is released. The image and scale
// tables here are indexed by the same columns as a row of nGetItemCount, so all three must keep
// one order. The opener calls setInitInfo() after create(); it adds sprites without removing
// earlier ones, so it is meant for one call per dialog. onClose() then grants and saves, slides
// the panel out, and closeDlg() lets the map continue with its pending action.
const char* const strImgPath[4] = {
    "Glacey_res/pic/ui/level/booster_hammer.png",
    "Glacey_res/pic/ui/level/booster_rainbow.png",
    "Glacey_res/pic/ui/widgets/coins.png",
    "Glacey_res/pic/ui/level_select/permanently_life.png",
};
const float fScaleItem[4] = {0.6f, 0.6f, 0.7f, 0.4f};
}  // namespace

eng::Ref<GetItemLayer> GetItemLayer::create() { return eng::createInit<GetItemLayer>(); }

bool GetItemLayer::init() {
  if (!eng::Layer::init()) return false;
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  // Box 1 stands until setInitInfo() gets a valid index; onClose() grants whichever index is
  // stored.
  m_nBoxIndex = 1;
  addTouchBlocker(m_pPanel, 0);
  Layout layout = addLayout(m_pPanel, "GetItem.json");
  if (!layout) return false;
  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) {
    title->setPositionY(title->getPositionY() - 5);
    title->setScaleX(0.8f);
  }
  wire(layout, "buttonOK", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  initInterfaceInStarLevel(m_pPanel, 725, true);

  m_pPanel->setPosition(0, VIRT_HEIGHT);
  m_pPanel->runAction(slideIn());
  return true;
}

void GetItemLayer::setInitInfo(int box) {
  // An index outside the table changes nothing, neither the stored box nor the panel.
  if (box < 0 || box >= STAR_BOX_COUNT) return;
  m_nBoxIndex = box;
  const int* row = nGetItemCount[box];
  int columns[4];
  int n = 0;
  // Packs the columns that hold something to the front: a row of 0, 2, 0, 1 gives columns 1 and 3
  // with n = 2, so those two things take the left and right places.
  for (int c = 0; c < 4; ++c)
    if (row[c] > 0) columns[n++] = c;
  eng::Vec2 places[3];
  if (n == 1) {
    places[0] = eng::Vec2(VIRT_WIDTH / 2.0f, 400);
  } else if (n == 2) {
    places[0] = eng::Vec2(210, 400);
    places[1] = eng::Vec2(VIRT_WIDTH - 210, 400);
  } else {
    // An empty row also lands here, harmlessly, as the drawing loop then has nothing to do.
    places[0] = eng::Vec2(210, 430);
    places[1] = eng::Vec2(VIRT_WIDTH - 210, 430);
    places[2] = eng::Vec2(VIRT_WIDTH / 2.0f, 370);
  }
  // No row rewards more than three things; a fourth would have no place.
  if (n > 3) n = 3;
  for (int i = 0; i < n; ++i) {
    int c = columns[i];
    // The icon sits 30 left of its place and the count starts at the place itself, so the two
    // stand side by side.
    addSpriteTo(m_pPanel, strImgPath[c], places[i].x - 30, places[i].y, fScaleItem[c], fScaleItem[c], 1);
    // Column 3 is shown by its icon alone, without a count.
    if (c > 2) continue;
    char text[16];
    // The atlas starts at '0', and ':' follows '9' in ASCII, so the colon draws the glyph at index
    // 10. A count of 3 gives ":3", glyphs 10 and 3.
    std::snprintf(text, sizeof text, ":%d", row[c]);
    if (auto label = eng::LabelAtlas::create(text, "Glacey_res/fonts/score_white_black.png", 32, 45, '0')) {
      label->setScaleX(0.8f);
      label->setAnchorPoint(eng::Vec2(0, 0.5f));
      label->setPosition(places[i]);
      m_pPanel->addChild(label, 1);
    }
  }
}

void GetItemLayer::onClose(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  if (sender) playClick();
  m_bLeaving = true;
  if (!m_bGranted) {
    m_bGranted = true;
    grantStarBox(m_nBoxIndex);
    // The box, its contents and the moved target are stored together, so a
    // stop now neither loses the box nor offers it twice.
    if (g_App) g_App->saveSetting();
  }
  // Comes after the grant, so what the map reads from here on includes the box's contents.
  if (g_DialogHosts.map.startUpdate) g_DialogHosts.map.startUpdate();
  m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] { closeDlg(); })));
}

void GetItemLayer::closeDlg() {
  // The slide is over by now, but the dialog is still attached when the map's action starts.
  if (g_DialogHosts.map.runPendingAction) g_DialogHosts.map.runPendingAction();
  eng::Ref<GetItemLayer> keep(this);
  removeFromParent(true);
}

void GetItemLayer::onEmpty(eng::Node*) {}
