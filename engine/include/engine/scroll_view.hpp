#pragma once
// A scrolling widget: an inner container larger than the view, moved by
// dragging, with inertia after release and a rubber-band bounce past the
// ends. Children added to the scroll view go into the inner container.
//
// The content offset is the inner container's position: (0, 0) shows its
// lower-left corner at the view's lower-left corner; a vertical view scrolled
// up has a negative y offset, down to viewHeight - innerHeight.
#include "engine/ui/panel.hpp"

namespace eng::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (dragging, inertia, bounce, or set in code).
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal, Both };

    static Ref<ScrollView> create();
    // `viewSize` is the visible area and the content size of the node.
    static Ref<ScrollView> create(const Size& viewSize);
    bool init() override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }

    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    // Never smaller than the view; a smaller size is raised to it.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return m_inner.get(); }

    // Clamped to the scroll range. Animated moves take kAutoScrollSeconds
    // with an ease-out; either way the delegate hears of every change, and a
    // move without animation is reported even when the offset stays.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }
    void jumpToTop() { setContentOffset(minContainerOffset()); }
    void jumpToBottom() { setContentOffset({getContentOffset().x, 0}); }

    // Non-owning; the delegate must outlive the view or clear itself.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setOnScroll(std::function<void(ScrollView*)> fn) { m_onScroll = std::move(fn); }

    bool isDragging() const { return m_dragging; }
    // True while inertia, a bounce or an animated move is under way.
    bool isScrolling() const;
    Vec2 getScrollVelocity() const { return m_velocity; }

    using Panel::addChild;
    using Panel::removeChild;
    void addChild(Ref<Node> child, int localZOrder = 0, int tag = -1) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void update(float dt) override;

    // Touches of widgets inside: the view starts dragging once a touch moves
    // farther than kDragThreshold and then cancels the child's press.
    void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch);

    static constexpr float kDragThreshold = 10.0f;     // design units
    static constexpr float kAutoScrollSeconds = 0.3f;
    static constexpr float kBounceSeconds = 0.25f;     // time constant of the spring back
    static constexpr float kMaxOverscroll = 0.5f;      // fraction of the view a drag can pull past an end
    static constexpr float kStopTapVelocity = 50.0f;   // units/s: faster, a touch on a child just stops the glide

protected:
    ~ScrollView() override = default;

private:
    void beginDrag(Touch* touch);
    void dragBy(Vec2 delta);
    void endDrag();
    void moveInner(Vec2 offset);
    Vec2 alongAxes(Vec2 v) const;
    Vec2 clampOffset(Vec2 offset) const;
    void notify();

    Ref<Node> m_inner;
    Direction m_direction = Direction::Vertical;
    bool m_bounce = true;
    ScrollViewDelegate* m_delegate = nullptr;
    std::function<void(ScrollView*)> m_onScroll;

    bool m_touching = false;
    bool m_dragging = false;
    Vec2 m_touchStart;
    float m_time = 0;        // seconds of update() seen, to time drag samples
    struct Sample {
        float time;
        Vec2 position;
    };
    std::vector<Sample> m_samples;
    Vec2 m_velocity;         // units per second, inertia after release

    bool m_autoScrolling = false;
    Vec2 m_autoFrom, m_autoTo;
    float m_autoElapsed = 0;
};

} // namespace eng::ui
