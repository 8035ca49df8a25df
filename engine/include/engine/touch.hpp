#pragma once
// One finger on the screen, in design units.

#include "engine/vec2.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// How a node takes touches: all at once (a list per event, never claimed) or
/// one by one (it claims a touch by returning true from onTouchBegan).
enum class TouchMode { None, AllAtOnce, OneByOne };

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 start) : m_id(id), m_start(start), m_previous(start), m_location(start) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(Vec2 p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id = 0;
    Vec2 m_start, m_previous, m_location;
};

}  // namespace eng
