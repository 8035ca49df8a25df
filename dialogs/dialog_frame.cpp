// Shared construction of the dialogs: veil, panel, blocker, layout, titles,
// moves and the loading-screen hand-over.
#include "dialogs/dialog_frame.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/layout_loader.hpp"
#include "engine/ui/text.hpp"

namespace dialog_frame {

// Makes the pieces the dialogs are assembled from and reports what their layout files lack. Most
// builders create a node, hand it to its parent and return a plain pointer, which is good only
// while the parent keeps the node. Failure comes back as null, false or an empty Layout, and the
// caller decides whether to go on. Widget lookups pass through Layout::node(), which does the
// reporting, so outlinedTitle(), wire() and showMissingGoals() just stop on null.
void playClick() {
  if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
}

void reportProblem(const std::string& message) {
  if (g_App)
    g_App->reportProblem(message);
  else
    std::cerr << "glacey: " << message << "\n";
}

eng::Node* addVeil(eng::Node* dialog, int z) {
  auto veil = eng::LayerColor::create(eng::Color4B(0, 0, 0, 150), VIRT_WIDTH, VIRT_HEIGHT);
  if (!veil || !dialog) return nullptr;
  dialog->addChild(veil, z);
  return veil.get();
}

eng::Node* addPanel(eng::Node* dialog, int z, const std::string& name) {
  auto panel = eng::Node::create();
  if (!panel || !dialog) return nullptr;
  panel->setName(name);
  dialog->addChild(panel, z);
  return panel.get();
}

GrowButton* addTouchBlocker(eng::Node* parent, uint8_t opacity, int z) {
  const std::string bg = "Glacey_res/pic/ui/dialog/start_bg.png";
  auto blocker = GrowButton::buttonWithSpriteFileName(bg, bg, parent, [](eng::Ref<eng::Node>) {});
  if (!blocker || !parent) return nullptr;
  blocker->setOpacity(opacity);
  // Scaled far beyond the picture's own size so that it covers the screen wherever the panel
  // stands during its slide.
  blocker->setScale(10000);
  parent->addChild(blocker, z);
  return blocker.get();
}

eng::Node* Layout::node(const std::string& name) const {
  // Silent without a root, because addLayout() has already reported the failed load.
  if (!root) return nullptr;
  eng::Node* n = eng::ui::Widget::findByName(root, name);
  if (!n) reportProblem(file + ": no widget named \"" + name + "\"");
  return n;
}

Layout addLayout(eng::Node* parent, const std::string& file, int z, int tag) {
  Layout layout;
  layout.file = file;
  std::string error;
  auto root = eng::ui::LayoutLoader::loadWidget(getResPath(file), &error);
  if (!root) {
    // The loader's own message is preferred; the general one only stands in when it gave none. The
    // Layout returned next has a null root and so tests false.
    reportProblem(error.empty() ? file + ": cannot load the layout" : error);
    return layout;
  }
  layout.root = root.get();
  // The child list takes over ownership here, as the local reference ends with this function.
  if (parent) parent->addChild(root, z, tag);
  return layout;
}

eng::Label* outlinedTitle(const Layout& layout, const std::string& name, int outlineWidth,
                          const eng::Color4B& outline) {
  auto* text = layout.find<eng::ui::Text>(name);
  if (!text) return nullptr;
  auto label = ConvertUITextToLabel(text);
  if (!label) return nullptr;
  label->enableOutline(outline, outlineWidth);
  return label.get();
}

// Returns the widget so callers can place things by it, as the continue dialog does with its coin
// label; null means it was missing or of the wrong kind.
eng::ui::Widget* wire(const Layout& layout, const std::string& name, TouchHandler handler) {
  auto* widget = layout.find<eng::ui::Widget>(name);
  if (widget) widget->addTouchEventListener(std::move(handler));
  return widget;
}

eng::Ref<eng::FiniteTimeAction> slideIn(const eng::Vec2& to) {
  return eng::EaseElasticOut::create(eng::MoveTo::create(0.3f, to), 1.0f);
}

eng::Ref<eng::FiniteTimeAction> slideOut() {
  // The target is absolute, so a panel resting at (0, 0) travels one full design height, on past
  // the side opposite to where it came in.
  return eng::EaseElasticIn::create(eng::MoveTo::create(0.3f, eng::Vec2(0, -VIRT_HEIGHT)), 1.0f);
}

bool goToLoading(int destination) {
  auto* director = eng::Director::current();
  if (!director || !g_DialogHosts.loadingScene) return false;
  auto scene = g_DialogHosts.loadingScene(destination);
  // Nothing has been changed up to this point, so after a false result the running scene is still
  // in place.
  if (!scene) return false;
  director->replaceScene(scene, 0.8f);
  return true;
}

}  // namespace dialog_frame

namespace dialog_frame {

eng::Label* addCodeCard(eng::Node* panel, const std::string& title) {
  const std::string dialog = "Glacey_res/pic/ui/dialog/";
  // The four pictures share z 0 and the title is added at z 1, which keeps it in front of the
  // ribbon.
  addSpriteTo(panel, dialog + "start_bg.png", 325, 633.5f, 0.946429f, 0.744485f, 0);
  addSpriteTo(panel, dialog + "title_left.png", 140.5f, 822.5f, 1, 0.929078f, 0);
  // A touch wider than its measure so it meets the right end piece without a seam.
  addSpriteTo(panel, dialog + "title_center.png", 325.5f, 822.5f, 5.17f, 0.929078f, 0);
  addSpriteTo(panel, dialog + "title_right.png", 511, 822.5f, 1, 0.929078f, 0);
  auto label = eng::Label::createWithTTF(title, FONT_PATH1, 60);
  if (!label) return nullptr;
  label->setPosition(326, 830);
  label->setScaleX(0.9f);
  label->enableOutline(TITLE_OUTLINE, 5);
  panel->addChild(label, 1);
  return label.get();
}

void showMissingGoals(const Layout& layout) {
  auto* text = layout.find<eng::ui::Text>("lblMissing");
  if (!text) return;
  // An empty slot still writes an empty string, so the layout's own sample text never shows.
  text->setString(g_DialogHosts.game.missingGoals ? g_DialogHosts.game.missingGoals() : std::string());
}

}  // namespace dialog_frame
