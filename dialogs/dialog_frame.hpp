#pragma once
// The parts every dialog is built from: the dark veil, the animated panel,
// the touch blocker, the layout with its named widgets, outlined titles, the
// slide and spring moves, and the trip through the loading screen. Only
// dialogs/ includes this.
#include <functional>
#include <string>

#include "engine/color.hpp"
#include "engine/ref.hpp"
#include "engine/vec2.hpp"
#include "engine/ui/widget.hpp"

namespace eng {
class FiniteTimeAction;
class Label;
class Node;
namespace ui {
class Text;
}
}  // namespace eng
class GrowButton;

namespace dialog_frame {

inline const eng::Color4B TITLE_OUTLINE(197, 47, 116, 255);
// The blue of the texts on the pale dialog panels.
inline const eng::Color4B DIALOG_INK(7, 95, 155, 255);
// Gold digits on the pale dialog panels need a dark edge to be read.
inline const eng::Color4B GOLD_TEXT_OUTLINE(120, 70, 0, 255);
constexpr int GOLD_TEXT_OUTLINE_WIDTH = 3;

// EFF_BN_PRESSED through the app (nothing without one).
void playClick();
// Reports a problem with a dialog's data once on stderr and as a toast.
void reportProblem(const std::string& message);

// Black at alpha 150 over the whole design area.
eng::Node* addVeil(eng::Node* dialog, int z = 0);
// An empty node at the origin that carries the dialog and is animated.
eng::Node* addPanel(eng::Node* dialog, int z = 0, const std::string& name = {});
// A full-screen button that swallows every touch and does nothing.
GrowButton* addTouchBlocker(eng::Node* parent, uint8_t opacity, int z = 0);

// A loaded layout and the file it came from; lookups of missing widgets are
// reported naming the file and the widget.
struct Layout {
  std::string file;
  eng::ui::Widget* root = nullptr;

  explicit operator bool() const { return root != nullptr; }
  eng::Node* node(const std::string& name) const;
  template <class T>
  T* find(const std::string& name) const {
    eng::Node* n = node(name);
    T* typed = dynamic_cast<T*>(n);
    if (n && !typed) reportProblem(file + ": widget \"" + name + "\" is not of the expected kind");
    return typed;
  }
};
// Loads `file` (relative to the resource root) and adds its root to `parent`.
Layout addLayout(eng::Node* parent, const std::string& file, int z = 0, int tag = -1);

// The text widget `name` turned into an outlined TTF label, or null.
eng::Label* outlinedTitle(const Layout& layout, const std::string& name, int outlineWidth,
                          const eng::Color4B& outline = TITLE_OUTLINE);

using TouchHandler = std::function<void(eng::ui::Widget*, eng::ui::TouchEventType)>;
// Wires the widget's touch events to `handler` (every phase; handlers
// filter). Missing widgets are reported.
eng::ui::Widget* wire(const Layout& layout, const std::string& name, TouchHandler handler);

// 0.3 s elastic-out move (period 1) to `to`.
eng::Ref<eng::FiniteTimeAction> slideIn(const eng::Vec2& to = eng::Vec2(0, 0));
// 0.3 s elastic-in move (period 1) to (0, −VIRT_HEIGHT).
eng::Ref<eng::FiniteTimeAction> slideOut();

// The card of the dialogs drawn in code (settings, out of lives): the panel
// picture, the title ribbon and `title` on it (size 60 scaled 0.9, outlined).
eng::Label* addCodeCard(eng::Node* panel, const std::string& title);

// Writes what the level still asks for ("3 more cakes", from the game
// screen) into the layout's text "lblMissing"; empty without a game screen.
void showMissingGoals(const Layout& layout);

// Replaces the running scene, fading 0.8 s, by the loading screen for
// `destination`; false when no loading screen is available.
bool goToLoading(int destination);

}  // namespace dialog_frame
