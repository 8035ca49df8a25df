// Pause dialog: resume, restart, quit, sound and music switches.
#include "dialogs/pause_layer.hpp"

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/lives.hpp"
#include "effects/grow_button.hpp"
#include "engine/label.hpp"
#include "engine/layer.hpp"
#include "engine/ui/check_box.hpp"
#include "level/level_classification.hpp"

using namespace dialog_frame;
using eng::ui::CheckBoxEventType;
using eng::ui::TouchEventType;

// Built once and then shown and hidden through showPause() and hidePause(), so its state has to be
// refreshed each time it appears. Resume hides it and hands control back to the game screen, while
// quit and restart leave through the loading screen and use m_bLeaving to act once. The two
// switches write straight to g_App and save at once, so there is nothing to confirm or undo.
eng::Ref<PauseLayer> PauseLayer::create() { return eng::createInit<PauseLayer>(); }

bool PauseLayer::init() {
  if (!eng::Layer::init()) return false;
  addVeil(this);
  const std::string bg = "Glacey_res/pic/ui/dialog/start_bg.png";
  // An invisible, hugely scaled button behind the layout takes presses that miss the dialog's
  // controls and passes them to onEmpty(), which ignores them.
  if (auto shield = GrowButton::buttonWithSpriteFileName(bg, bg, this, [this](eng::Ref<eng::Node> s) { onEmpty(s.get()); })) {
    shield->setOpacity(0);
    shield->setScale(10000);
    addChild(shield);
  }
  Layout layout = addLayout(this, "Pause.json");
  if (!layout) return false;
  outlinedTitle(layout, "LabelTitle", 5);

  // Kept for showPause(), which sets the ticks again. Either may be null when the layout lacks the
  // box, so each use is checked.
  m_pSoundBox = layout.find<eng::ui::CheckBox>("CheckBoxSound");
  m_pMusicBox = layout.find<eng::ui::CheckBox>("CheckBoxMusic");
  if (m_pSoundBox) {
    // Without g_App the switch shows as off.
    m_pSoundBox->setSelected(g_App && g_App->m_bEffEnable);
    m_pSoundBox->addEventListener([this](eng::ui::CheckBox* s, CheckBoxEventType t) { onSound(s, t); });
  }
  if (m_pMusicBox) {
    m_pMusicBox->setSelected(g_App && g_App->m_bBGMEnable);
    m_pMusicBox->addEventListener([this](eng::ui::CheckBox* s, CheckBoxEventType t) { onMusic(s, t); });
  }
  wire(layout, "buttonResume", [this](eng::ui::Widget* w, TouchEventType t) { onResume(w, t); });
  wire(layout, "buttonQuit", [this](eng::ui::Widget* w, TouchEventType t) { onQuit(w, t); });
  wire(layout, "buttonRestart", [this](eng::ui::Widget* w, TouchEventType t) { onReplay(w, t); });
  return true;
}

void PauseLayer::showPause() {
  // The switches may have changed elsewhere since the dialog was built.
  if (g_App) {
    if (m_pSoundBox) m_pSoundBox->setSelected(g_App->m_bEffEnable);
    if (m_pMusicBox) m_pMusicBox->setSelected(g_App->m_bBGMEnable);
  }
  // Undoes all three changes made by hidePause(); leaving one out would keep the dialog out of
  // sight.
  setScale(1);
  setPositionX(0);
  setVisible(true);
}

// Visibility is what isShown() and onResume() test; the scale and position changes come on top of
// it.
void PauseLayer::hidePause() {
  setScale(0);
  setPositionX(-100000);
  setVisible(false);
}

void PauseLayer::playLevelMusic() {
  // Music ids sit one above the level types: type 0 plays id 1.
  if (g_App) g_App->playBGM(static_cast<_BGM_ID>(getLevelType(g_nLevelIndex) + 1), true);
}

void PauseLayer::onSound(eng::ui::CheckBox* sender, CheckBoxEventType state) {
  // The click comes first: switching off still clicks, switching on does not.
  if (sender) playClick();
  if (!g_App) return;
  g_App->setEffEnable(state == CheckBoxEventType::Selected);
  g_App->saveSetting();
}

void PauseLayer::onMusic(eng::ui::CheckBox* sender, CheckBoxEventType state) {
  if (sender) playClick();
  if (!g_App) return;
  bool on = state == CheckBoxEventType::Selected;
  // The flag is changed before the level music is started, and the save comes last so that it
  // stores the new value.
  g_App->setBGMEnable(on);
  if (on)
    playLevelMusic();
  else
    g_App->stopBGM();
  g_App->saveSetting();
}

void PauseLayer::onResume(eng::ui::Widget* sender, TouchEventType type) {
  // The back key can call this while the dialog is hidden; the visibility test keeps that from
  // restarting the music and resuming a game that is not paused.
  if (type != TouchEventType::Ended || m_bLeaving || !isVisible()) return;
  if (sender) playClick();
  playLevelMusic();
  hidePause();
  // Told last, so the dialog is already hidden when the game screen carries on.
  if (g_DialogHosts.game.onResumeClicked) g_DialogHosts.game.onResumeClicked();
}

void PauseLayer::onQuit(eng::ui::Widget*, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  playClick();
  // Quitting costs no life here, and a refused request leaves the buttons usable, unlike in
  // onReplay().
  if (goToLoading(dialog_dest::MAP)) m_bLeaving = true;
}

void PauseLayer::onReplay(eng::ui::Widget* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || m_bLeaving) return;
  // None while unlimited lives run; a life taken counts toward its refill.
  takeLife();
  // The life is gone either way; a second tap must not take another.
  m_bLeaving = true;
  // Checked after the life is taken: with 2 lives, 1 is left and the level restarts; with 1, none
  // is left and the map offers the level again.
  goToLoading(canStartLevel() ? dialog_dest::GAME : dialog_dest::MAP_REPLAY);
  if (sender) sender->setEnabled(false);
}

void PauseLayer::onEmpty(eng::Node*) {}
