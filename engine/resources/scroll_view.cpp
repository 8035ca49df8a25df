/*
 * Scrolls content by moving an inner node inside a clipped panel; children added to the view go to
 * that node. Touches arrive either directly or through interceptTouch() from widgets inside, and
 * both routes share beginDrag(), dragBy() and endDrag(). A drag records timed positions, from
 * which its release derives a velocity. update() then plays inertia, spring-back or an animated
 * scroll, but moves nothing while a finger is down. Position changes pass through moveInner(),
 * which notifies the delegate and callback when the offset differs.
 */
#include "engine/scroll_view.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
constexpr float kDecelerationRate = 2.5f;     // 1/s: inertia loses ~92 % per second
constexpr float kOverscrollDamping = 18.0f;   // 1/s: inertia dies fast past an end
constexpr float kMaxVelocity = 6000.0f;       // units per second
// Exponential decay alone would not reach zero in practice, so slower speeds are cut to 0. That
// lets isScrolling() settle to false.
constexpr float kStopVelocity = 2.0f;
constexpr float kSampleWindow = 0.1f;         // seconds of drag used for the release velocity
} // namespace

Ref<ScrollView> ScrollView::create() { return createInit<ScrollView>(); }

Ref<ScrollView> ScrollView::create(const Size& viewSize) {
    Ref<ScrollView> sv = create();
    if (sv) sv->setContentSize(viewSize);
    return sv;
}

bool ScrollView::init() {
    if (!Panel::init()) return false;
    setTouchEnabled(true);
    setClippingToBounds(true);
    m_inner = Node::create();
    // The qualified call bypasses the override below, which would try to add m_inner to itself.
    Node::addChild(m_inner);
    scheduleUpdate();
    return true;
}

// Before init() has made the inner node, children go to the panel itself.
void ScrollView::addChild(Ref<Node> child, int localZOrder, int tag) {
    if (!m_inner) return Panel::addChild(std::move(child), localZOrder, tag);
    m_inner->addChild(std::move(child), localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (m_inner && child && child->getParent() == m_inner.get()) return m_inner->removeChild(child, cleanup);
    Panel::removeChild(child, cleanup);
}

// Empties the inner node but keeps it, since the scrolling code depends on it.
void ScrollView::removeAllChildren(bool cleanup) {
    if (m_inner) m_inner->removeAllChildren(cleanup);
}

// The inner size is applied again because it may not be smaller than the new view.
void ScrollView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    m_inner->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // A drag or animated scroll in progress keeps its offset; otherwise a content change would
    // snap it back mid-movement.
    if (!m_dragging && !m_autoScrolling) moveInner(clampOffset(getContentOffset()));
}

Size ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

Vec2 ScrollView::getContentOffset() const { return m_inner->getPosition(); }

// Offsets run from this value up to 0. A view 300 high with content 1000 high allows -700 to 0;
// content no larger than the view allows only 0. The result is never above 0, as std::clamp needs
// its low bound not to exceed the high one.
Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getContentSize();
    const Size inner = m_inner->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 lo = minContainerOffset();
    return {std::clamp(o.x, lo.x, 0.0f), std::clamp(o.y, lo.y, 0.0f)};
}

Vec2 ScrollView::alongAxes(Vec2 v) const {
    if (m_direction == Direction::Vertical) v.x = 0;
    if (m_direction == Direction::Horizontal) v.y = 0;
    return v;
}

// Content resting past an end also counts, because update() still has to bring it back.
bool ScrollView::isScrolling() const {
    const Vec2 o = getContentOffset();
    return m_autoScrolling || m_velocity.x != 0 || m_velocity.y != 0 || !(clampOffset(o) == o);
}

// The target is clamped first, so this cannot place content past an end. An animated call only
// stores the start and target; update() does the moving.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    offset = clampOffset(offset);
    m_velocity = Vec2();
    if (animated) {
        m_autoScrolling = true;
        m_autoFrom = getContentOffset();
        m_autoTo = offset;
        m_autoElapsed = 0;
        return;
    }
    m_autoScrolling = false;
    if (offset == getContentOffset()) {
        // Callers re-run their scroll callback through this even when the
        // offset stays (the map re-places its ribbon after a refresh).
        notify();
        return;
    }
    moveInner(offset);
}

void ScrollView::moveInner(Vec2 offset) {
    if (offset == m_inner->getPosition()) return;
    m_inner->setPosition(offset);
    notify();
}

void ScrollView::notify() {
    Ref<ScrollView> keep(this); // the delegate may remove the view
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
    if (m_onScroll) m_onScroll(this);
}

// Putting a finger down cancels inertia and an animated scroll, and drops samples of an earlier
// drag.
void ScrollView::beginDrag(Touch* touch) {
    m_touching = true;
    m_dragging = false;
    m_touchStart = touch->getLocation();
    m_velocity = Vec2();
    m_autoScrolling = false;
    m_samples.clear();
}

void ScrollView::dragBy(Vec2 delta) {
    delta = alongAxes(delta);
    const Vec2 current = getContentOffset();
    Vec2 next = current + delta;
    if (!m_bounce) {
        next = clampOffset(next);
    } else {
        // Past an end the content follows the finger at half speed, up to a limit.
        const Vec2 lo = minContainerOffset();
        const Size& view = getContentSize();
        auto resist = [](float cur, float d, float low, float span) {
            float n = cur + d;
            if (n > 0 || n < low) {
                // The whole step is halved when it would cross an end: from -10, a move of 30
                // gives 5 instead of 20. The limit is a share of the view's size.
                n = cur + d * 0.5f;
                const float limit = span * kMaxOverscroll;
                n = std::clamp(n, low - limit, limit);
            }
            return n;
        };
        next.x = resist(current.x, delta.x, lo.x, view.width);
        next.y = resist(current.y, delta.y, lo.y, view.height);
    }
    moveInner(next);
    // Old samples are dropped, but two are kept so that a velocity can still be formed.
    m_samples.push_back({m_time, next});
    while (m_samples.size() > 2 && m_samples.front().time < m_time - kSampleWindow) m_samples.erase(m_samples.begin());
}

void ScrollView::endDrag() {
    m_touching = false;
    if (!m_dragging) return;
    m_dragging = false;
    m_velocity = Vec2();
    if (m_samples.size() >= 2) {
        const Sample& a = m_samples.front();
        const Sample& b = m_samples.back();
        const float dt = b.time - a.time;
        // A finger that rested longer than the window before lifting leaves no inertia, and
        // samples from the same moment are skipped to avoid dividing by zero. Moving 30 units in
        // 0.05 s gives 600 units per second.
        if (dt > 0 && b.time >= m_time - kSampleWindow) m_velocity = alongAxes((b.position - a.position) / dt);
    }
    m_velocity.x = std::clamp(m_velocity.x, -kMaxVelocity, kMaxVelocity);
    m_velocity.y = std::clamp(m_velocity.y, -kMaxVelocity, kMaxVelocity);
    m_samples.clear();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!acceptsTouches() || !hitsWidget(touch->getLocation())) return false;
    beginDrag(touch);
    return true;
}

// A touch on the view itself drags at once, without the threshold interceptTouch() applies.
void ScrollView::onTouchMoved(Touch* touch) {
    if (!m_touching) return;
    m_dragging = true;
    dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch*) { endDrag(); }

void ScrollView::onTouchCancelled(Touch*) { endDrag(); }

void ScrollView::interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {
    switch (phase) {
    case TouchEventType::Began:
        if (!acceptsTouches()) break;
        {
            // A touch that lands while the content is gliding only stops it,
            // as on a phone: it is not a press on what happens to be under it.
            const bool gliding = m_velocity.length() > kStopTapVelocity;
            beginDrag(touch);
            if (gliding) {
                // Set after beginDrag(), which clears it. Later moves then scroll without having
                // to pass the threshold.
                m_dragging = true;
                if (sender) sender->cancelTouchForScroll();
            }
        }
        break;
    case TouchEventType::Moved:
        if (!m_touching) break;
        if (!m_dragging) {
            const Vec2 moved = alongAxes(touch->getLocation() - m_touchStart);
            // Up to this distance the sender keeps its press. Only movement along the scroll
            // direction counts, so sideways motion on a vertical view does not take the touch.
            if (moved.length() <= kDragThreshold) break;
            m_dragging = true;
            if (sender) sender->cancelTouchForScroll();
        }
        dragBy(touch->getDelta());
        break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
        if (m_touching) endDrag();
        break;
    }
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    // The clock also runs during a drag, as the samples are stamped with it.
    m_time += dt;
    if (m_touching) return;
    if (m_autoScrolling) {
        m_autoElapsed += dt;
        const float f = std::min(1.0f, m_autoElapsed / kAutoScrollSeconds);
        // Cubic ease-out: halfway through the time, 87.5 % of the distance is covered.
        const float eased = 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
        // Cleared before moving, so a callback can start another animated scroll without it being
        // cancelled here.
        if (f >= 1.0f) m_autoScrolling = false;
        moveInner(f >= 1.0f ? m_autoTo : m_autoFrom + (m_autoTo - m_autoFrom) * eased);
        return;
    }
    Vec2 offset = getContentOffset();
    const Vec2 lo = minContainerOffset();
    // Advances one axis: inertia first, then the pull back from an end. Without bounce the content
    // stops dead at the end instead.
    auto step = [&](float& o, float& v, float low) {
        if (v != 0) {
            o += v * dt;
            const bool outside = o > 0 || o < low;
            if (outside && !m_bounce) {
                o = std::clamp(o, low, 0.0f);
                v = 0;
            } else {
                v *= std::exp(-(outside ? kOverscrollDamping : kDecelerationRate) * dt);
                if (std::abs(v) < kStopVelocity) v = 0;
            }
        }
        const float target = std::clamp(o, low, 0.0f);
        if (target != o) {
            // Spring back towards the end, exponentially.
            o = target + (o - target) * std::exp(-dt / kBounceSeconds * 4.0f);
            if (std::abs(o - target) < 0.5f) {
                o = target;
                v = 0;
            }
        }
    };
    step(offset.x, m_velocity.x, lo.x);
    step(offset.y, m_velocity.y, lo.y);
    // Both axes are finished first, so listeners hear of at most one move per frame.
    moveInner(offset);
}

} // namespace eng::ui
