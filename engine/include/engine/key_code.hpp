#pragma once
// Keys the engine reports. Numbers are fixed: the back key is 6.

namespace eng {

enum class KeyCode : int {
    None = 0,
    /// The phone's back key; Escape on a desktop.
    Back = 6,
    Backspace = 7,
    Menu = 15,
    Enter = 35,
    Space = 59,
};

}  // namespace eng
