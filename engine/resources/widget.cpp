/*
 * Turns the touches on a node into a press state, touch callbacks and clicks. onTouchBegan starts
 * a press and records its finger, moves update the highlight, and the press finishes in an end, a
 * cancel or a disabling; m_tracking is true in between. The nearest enclosing ScrollView is told
 * of the touches as well, and cancelTouchForScroll lets a press be taken away from the widget.
 * Changes of highlight or enabled state reach the visuals through onPressStateChanged.
 */
#include "engine/ui/widget.hpp"

#include "engine/scroll_view.hpp"

namespace eng::ui {

Ref<Widget> Widget::create() { return createInit<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    // Widgets are composed of inner pictures and labels that should fade and
    // tint with them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Searches depth first: a child's whole subtree comes before its next sibling. The root's own name
// is not tested.
Node* Widget::findByName(const Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (const Ref<Node>& child : root->getChildren()) {
        if (child->getName() == name) return child.get();
        if (Node* found = findByName(child.get(), name)) return found;
    }
    return nullptr;
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    setTouchMode(enabled ? TouchMode::OneByOne : TouchMode::None);
    // A press in progress is dropped without a Cancelled callback.
    if (!enabled && m_tracking) {
        m_tracking = false;
        setHighlighted(false);
    }
}

void Widget::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!enabled) {
        // The fields are cleared directly, not through setHighlighted, so onPressStateChanged runs
        // once for the whole change.
        m_tracking = false;
        m_highlighted = false;
    }
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::acceptsTouches() const {
    if (!m_touchEnabled || !m_enabled) return false;
    // Starts at the widget itself; one hidden ancestor is enough to refuse touches.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::hitsWidget(const Vec2& worldPoint) const {
    if (!hitTest(worldPoint)) return false;
    // A point inside the widget still misses when a clipping ancestor cuts that part off, as with
    // an item scrolled out of view.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (n->isClippingToBounds() && !n->hitTest(worldPoint)) return false;
    return true;
}

ScrollView* Widget::scrollingAncestor() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!acceptsTouches() || !hitsWidget(touch->getLocation())) return false;
    // One finger at a time: a second one on a held widget is not a new press.
    if (m_tracking && touch->getId() != m_touchId) return false;
    Ref<Widget> keep(this); // a callback may remove this widget
    m_tracking = true;
    m_touchId = touch->getId();
    m_touchBegan = touch->getLocation();
    setHighlighted(true);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Began);
    // Looked up after the callback, which may have moved the widget to another parent or detached
    // it.
    if (ScrollView* sv = scrollingAncestor()) sv->interceptTouch(TouchEventType::Began, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    Ref<Widget> keep(this);
    // The scroll view goes first because it may cancel the press during this call; m_tracking is
    // tested afterwards for that reason.
    if (ScrollView* sv = scrollingAncestor()) sv->interceptTouch(TouchEventType::Moved, this, touch);
    if (!m_tracking) return;
    // Sliding off the widget removes the highlight but keeps the press, so sliding back restores
    // it.
    setHighlighted(hitsWidget(touch->getLocation()));
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    Ref<Widget> keep(this);
    if (ScrollView* sv = scrollingAncestor()) sv->interceptTouch(TouchEventType::Ended, this, touch);
    if (!m_tracking) return;
    // Cleared before the callbacks, so one that disables or cancels the widget does not end the
    // same press twice.
    m_tracking = false;
    // Tested again because the widget may have been hidden or disabled since the press began.
    const bool inside = acceptsTouches() && hitsWidget(touch->getLocation());
    setHighlighted(false);
    if (inside) {
        if (m_touchCallback) m_touchCallback(this, TouchEventType::Ended);
        releaseUpEvent();
    } else if (m_touchCallback) {
        m_touchCallback(this, TouchEventType::Cancelled);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    Ref<Widget> keep(this);
    if (ScrollView* sv = scrollingAncestor()) sv->interceptTouch(TouchEventType::Cancelled, this, touch);
    cancelTouchForScroll();
}

void Widget::cancelTouchForScroll() {
    // Makes repeated cancels harmless: a press yields at most one Cancelled from here.
    if (!m_tracking) return;
    m_tracking = false;
    setHighlighted(false);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Cancelled);
}

void Widget::releaseUpEvent() {
    if (m_clickCallback) m_clickCallback(this);
}

} // namespace eng::ui
