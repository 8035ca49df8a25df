#pragma once
// The one rule of the back key (Escape, Backspace, the platform's back
// button) on every screen: it closes exactly the topmost open dialog, as that
// dialog's close button would; a dialog that waits for a decision and has no
// close button (level complete) keeps the key and nothing happens; only with
// no dialog open does the screen itself act (the caller's part).
namespace eng {
class Node;
}

enum class BackKeyOutcome {
  CLOSED_DIALOG,  // the topmost dialog was closed (or is already leaving)
  DIALOG_KEEPS,   // the topmost dialog has nothing to close
  NO_DIALOG,      // no dialog is open: the screen's own back action is due
};

// Finds the topmost visible dialog under `root` (usually the running scene)
// and applies the rule to it.
BackKeyOutcome backKeyOnDialogs(eng::Node* root);
// The topmost visible dialog under `root`, or null.
eng::Node* topmostDialog(eng::Node* root);
