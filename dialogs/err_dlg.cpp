// Notice dialog: the exit question and the all-levels-done notice.
#include "dialogs/err_dlg.hpp"

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "dialogs/dialog_frame.hpp"
#include "dialogs/dialog_hosts.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/ui/text.hpp"

using namespace dialog_frame;
using eng::ui::TouchEventType;

namespace {
// One panel serves three notices: init() builds it in a neutral state, and setType() or
// setNotice() then fills it through showType(), which sets the title and text and decides what OK
// does. The opener has to make that second call, since init() leaves the body text hidden. OK and
// the close button lead to onClose(), which slides the panel out and then removes the layer, or,
// for the exit question's OK, to onExitOk(). Both handlers share m_bLeaving, so the first press
// decides and later ones are ignored.
constexpr int kLayoutTag = 10;
constexpr int kTitleTag = 11;
}  // namespace

eng::Ref<ErrDlg> ErrDlg::create() { return eng::createInit<ErrDlg>(); }

bool ErrDlg::init() {
  if (!eng::Layer::init()) return false;
  m_nType = ERRDLG_NONE;
  addVeil(this);
  m_pPanel = addPanel(this);
  if (!m_pPanel) return false;
  // Starts one screen height off its resting place; slideIn() at the end of init() brings it in.
  m_pPanel->setPosition(0, VIRT_HEIGHT);
  const std::string bg = "Glacey_res/pic/ui/dialog/start_bg.png";
  // An unseen button, blown up far past the screen, takes the presses that miss the dialog's own
  // buttons; onFriends() does nothing with them.
  if (auto shield = GrowButton::buttonWithSpriteFileName(bg, bg, this,
                                                         [this](eng::Ref<eng::Node> s) { onFriends(s.get()); })) {
    shield->setOpacity(0);
    shield->setScale(10000);
    m_pPanel->addChild(shield);
  }
  Layout layout = addLayout(m_pPanel, "ErrDlg.json", 2000, kLayoutTag);
  if (!layout) return false;
  if (auto* title = outlinedTitle(layout, "LabelTitle", 5)) {
    // No field keeps this label, so showType() finds it again by this tag among the layout root's
    // direct children.
    title->setTag(kTitleTag);
    title->setPositionY(title->getPositionY() - 5);
    title->setScaleX(0.8f);
  }
  wire(layout, "buttonOK", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  if (auto* close = wire(layout, "buttonClose", [this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); })) {
    // Hidden and disabled until showType() turns it on, which happens for the exit question only.
    close->setVisible(false);
    close->setEnabled(false);
  }
  if (auto* text = layout.node("LabelInstruction4")) text->setVisible(false);

  m_pPanel->runAction(slideIn());
  return true;
}

// The empty strings are ignored for the exit question, which has its own title in showType().
// ERRDLG_NOTICE passed here would show a blank title and text, so such a notice goes through
// setNotice().
void ErrDlg::setType(ERRDLG_TYPE type) {
  if (type == ERRDLG_ALL_DONE)
    showType(type, "YEAH!", "Congratulations!\nYou have completed all levels and the new level is on the way.");
  else
    showType(type, "", "");
}

void ErrDlg::setNotice(const std::string& title, const std::string& text) { showType(ERRDLG_NOTICE, title, text); }

void ErrDlg::showType(ERRDLG_TYPE type, const std::string& titleText, const std::string& noticeText) {
  m_nType = type;
  // Without a panel or layout root the type is still recorded, but nothing on screen changes.
  auto* root = dynamic_cast<eng::ui::Widget*>(m_pPanel ? m_pPanel->getChildByTag(kLayoutTag) : nullptr);
  if (!root) return;
  // Wraps the widget tree init() already loaded, so widgets can be looked up by name again.
  Layout layout{"ErrDlg.json", root};
  auto* close = layout.find<eng::ui::Widget>("buttonClose");
  if (close) {
    close->addTouchEventListener([this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
    close->setVisible(type == ERRDLG_EXIT);
    close->setEnabled(type == ERRDLG_EXIT);
  }
  auto* ok = layout.find<eng::ui::Widget>("buttonOK");
  auto* title = dynamic_cast<eng::Label*>(root->getChildByTag(kTitleTag));
  auto* text4 = layout.find<eng::ui::Text>("LabelInstruction4");
  // ERRDLG_NONE stops here: the close button is hidden by now, and OK keeps the onClose() it got
  // in init().
  if (type != ERRDLG_EXIT && type != ERRDLG_ALL_DONE && type != ERRDLG_NOTICE) return;
  if (text4) text4->setVisible(true);
  for (const char* name : {"LabelInstruction1", "LabelInstruction2", "LabelInstruction3"})
    if (auto* other = layout.node(name)) other->setVisible(false);
  if (type == ERRDLG_EXIT) {
    // Only the title is set; the body keeps the text that came with the layout.
    if (title) title->setString("Exit?");
    if (ok) ok->addTouchEventListener([this](eng::ui::Widget* w, TouchEventType t) { onExitOk(w, t); });
  } else {
    if (text4) {
      // A notice other than the all-done one may name a file: smaller
      // lines, and room for the few more of them.
      if (type == ERRDLG_NOTICE) {
        text4->setFontSize(24);
        // The width stays as it is and only the height is fixed, so lines still break at the same
        // width.
        text4->setTextAreaSize(eng::Size(text4->getContentSize().width, 190));
      } else {
        text4->setTextAreaSize(eng::Size(text4->getContentSize().width, 150));
      }
      text4->setString(noticeText);
    }
    if (title) title->setString(titleText);
    if (ok) ok->addTouchEventListener([this](eng::ui::Widget* w, TouchEventType t) { onClose(w, t); });
  }
}

// The notice's buttons act on the first touch event (the press); the guard
// keeps the rest of that touch from acting again.
void ErrDlg::onClose(eng::ui::Widget* sender, TouchEventType) {
  if (m_bLeaving) return;
  // A null sender means a call from code, which makes no click.
  if (sender) playClick();
  // Set before the slide begins, because the layer stays alive and touchable until the slide is
  // over.
  m_bLeaving = true;
  m_pPanel->runAction(eng::Sequence::create(slideOut(), eng::CallFunc::create([this] { closeDlg(); })));
}

// Acts on whichever touch event comes first, like onClose(). The state is saved before the program
// is told to end, and the guard keeps both from happening twice. A host's endProgram hook takes
// precedence over the director.
void ErrDlg::onExitOk(eng::ui::Widget*, TouchEventType) {
  if (m_bLeaving) return;
  m_bLeaving = true;
  if (g_App) g_App->saveSetting();
  if (g_DialogHosts.endProgram)
    g_DialogHosts.endProgram();
  else if (auto* director = eng::Director::current())
    director->end();
}

void ErrDlg::closeDlg() {
  // Removal may drop the last reference to this layer; this one keeps it alive until the method
  // returns.
  eng::Ref<ErrDlg> keep(this);
  removeFromParent(true);
}

void ErrDlg::onFriends(eng::Node*) {}
