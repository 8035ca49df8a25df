// Settings dialog of the map: sound, music and hint switches (ticked = off).
#include "dialogs/setting_layer.hpp"

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "dialogs/dialog_frame.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/layer.hpp"
#include "engine/ui/check_box.hpp"

using namespace dialog_frame;
using eng::ui::CheckBox;
using eng::ui::CheckBoxEventType;

namespace {
// Builds the settings panel and writes each switch straight into the game's state. init() places
// the captions, the three check boxes and the close button, taking the starting ticks from g_App
// and g_bEnableHint. Each box calls its own handler, which turns "ticked" into "off", changes the
// flag and saves at once, so closing has nothing left to store. onClose() slides the panel out and
// then lets closeDlg() remove the layer.
void addText(eng::Node* parent, const char* text, float x, float y) {
  auto label = eng::Label::createWithTTF(text, FONT_PATH1, 40);
  if (!label) return;
  label->setTextColor(DIALOG_INK);
  label->setScaleX(0.9f);
  label->setPosition(x, y);
  parent->addChild(label);
}

// The tick is set before the listener is attached, so showing the current state cannot run a
// handler and save. The returned pointer does not own the box; it is valid while the parent keeps
// it as a child.
CheckBox* addCheck(eng::Node* parent, float x, float y, bool selected, CheckBox::EventCallback fn) {
  auto box = CheckBox::create("Glacey_res/pic/ui/dialog/check1.png", "Glacey_res/pic/ui/dialog/check2.png",
                              "Glacey_res/pic/ui/dialog/check2.png");
  if (!box) return nullptr;
  box->setScale(0.75f, 0.83f);
  box->setPosition(x, y);
  box->setSelected(selected);
  box->addEventListener(std::move(fn));
  parent->addChild(box);
  return box.get();
}
}  // namespace

eng::Ref<SettingLayer> SettingLayer::create() { return eng::createInit<SettingLayer>(); }

bool SettingLayer::init() {
  if (!eng::Layer::init()) return false;
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  const std::string bg = "Glacey_res/pic/ui/dialog/start_bg.png";
  // An invisible button scaled far beyond the panel. Its handler onFriends() is empty, so a tap
  // that lands on it changes nothing. It is added before the other controls, which therefore come
  // after it among the panel's children.
  if (auto shield = GrowButton::buttonWithSpriteFileName(bg, bg, this,
                                                         [this](eng::Ref<eng::Node> s) { onFriends(s.get()); })) {
    shield->setOpacity(0);
    shield->setScale(10000);
    m_pPanel->addChild(shield);
  }
  if (eng::Label* title = addCodeCard(m_pPanel, "Settings"))
    title->enableShadow(eng::Color4B(0, 0, 0, 100), eng::Vec2(2, -2));
  addText(m_pPanel, "Sounds", 200, 699);
  addText(m_pPanel, "Music", 200, 604);
  addText(m_pPanel, "Hints", 200, 507);

  // Without g_App both switches are shown as on.
  bool effOn = g_App ? g_App->m_bEffEnable : true;
  bool bgmOn = g_App ? g_App->m_bBGMEnable : true;
  // The flag is negated because a tick means off: m_bEffEnable true gives selected false, an empty
  // box.
  m_pSoundBox = addCheck(m_pPanel, 486.5f, 701.5f, !effOn, [this](CheckBox* s, CheckBoxEventType t) { onCheckSounds(s, t); });
  m_pMusicBox = addCheck(m_pPanel, 485.5f, 604.5f, !bgmOn, [this](CheckBox* s, CheckBoxEventType t) { onCheckBGM(s, t); });
  m_pHintBox = addCheck(m_pPanel, 487.5f, 511.5f, !g_bEnableHint,
                        [this](CheckBox* s, CheckBoxEventType t) { onCheckHints(s, t); });

  const eng::Vec2 lines[3] = {{322, 666}, {323, 571}, {324, 476}};
  for (const auto& at : lines)
    addSpriteTo(m_pPanel, "Glacey_res/pic/ui/dialog/banner_line.png", at.x, at.y, 0.899194f, 1, 0);

  if (auto close = GrowButton::buttonWithSpriteFileName("Glacey_res/pic/ui/dialog/button_close.png",
                                                        "Glacey_res/pic/ui/dialog/button_close_down.png", this,
                                                        [this](eng::Ref<eng::Node> s) { onClose(s.get()); })) {
    close->setPosition(584, 845);
    close->setScale(1.14f);
    m_pPanel->addChild(close, 1);
  }

  // The panel is moved one design height away before slideIn() starts, so it does not appear in
  // its final place first.
  m_pPanel->setPosition(0, VIRT_HEIGHT);
  m_pPanel->runAction(slideIn());
  return true;
}

void SettingLayer::onCheckSounds(CheckBox* sender, CheckBoxEventType state) {
  // The click is requested before the flag changes, so the tap that turns sounds off is still
  // handled under the old setting.
  if (sender) playClick();
  if (!g_App) return;
  g_App->m_bEffEnable = state != CheckBoxEventType::Selected;
  g_App->saveSetting();
}

void SettingLayer::onCheckHints(CheckBox* sender, CheckBoxEventType state) {
  if (sender) playClick();
  // The hint switch is a global and works without g_App; only saving needs the app.
  g_bEnableHint = state != CheckBoxEventType::Selected;
  if (g_App) g_App->saveSetting();
}

void SettingLayer::onCheckBGM(CheckBox* sender, CheckBoxEventType state) {
  if (sender) playClick();
  if (!g_App) return;
  bool on = state != CheckBoxEventType::Selected;
  // The flag is updated before playback is touched, so playBGM() already runs with music enabled.
  g_App->setBGMEnable(on);
  if (on)
    g_App->playBGM(BGM_MENU, true);
  else
    g_App->stopBGM();
  g_App->saveSetting();
}

void SettingLayer::onClose(eng::Node* sender) {
  if (m_bLeaving) return;
  if (sender) playClick();
  // Set before the slide, so a second tap cannot queue another closeDlg().
  m_bLeaving = true;
  m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] { closeDlg(); })));
}

void SettingLayer::closeDlg() {
  // Keeps the layer alive until the method ends, as removal may release the parent's handle.
  eng::Ref<SettingLayer> keep(this);
  removeFromParent(true);
}

void SettingLayer::onFriends(eng::Node*) {}
