#pragma once
// One piece of player input as the game receives it: a touch in design
// units, a released key, or the window gaining or losing focus. Backends
// turn their events into these, so a recording can keep them and a replay
// can hand the same ones back.

#include "engine/key_code.hpp"
#include "engine/touch.hpp"
#include "engine/vec2.hpp"

namespace eng {

struct InputEvent {
    enum class Kind { Touch, Key, Focus };

    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;  // Touch
    int touchId = 0;                       // Touch
    Vec2 point;                            // Touch, design units
    KeyCode key = KeyCode::None;           // Key (released)
    bool focused = true;                   // Focus: gained (true) or lost

    static InputEvent touch(TouchPhase phase, int id, Vec2 point) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.touchId = id;
        e.point = point;
        return e;
    }
    static InputEvent keyReleased(KeyCode key) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        return e;
    }
    static InputEvent focus(bool gained) {
        InputEvent e;
        e.kind = Kind::Focus;
        e.focused = gained;
        return e;
    }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace eng
