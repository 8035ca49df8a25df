#pragma once
// Base of the layout widgets: a node that takes touches one by one, reports
// touch phases and clicks, and can be found by name anywhere below a root.
#include "engine/node.hpp"

#include <functional>
#include <string>

namespace eng::ui {

class ScrollView;

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static Ref<Widget> create();
    bool init() override;

    // First node named `name` in `root`'s subtree (depth first, children in
    // drawing order), `root` itself excluded; null when there is none.
    static Node* findByName(const Node* root, const std::string& name);
    template <class T>
    static T* findByName(const Node* root, const std::string& name) {
        return dynamic_cast<T*>(findByName(root, name));
    }
    Node* findByName(const std::string& name) const { return findByName(this, name); }
    template <class T>
    T* findByName(const std::string& name) const { return dynamic_cast<T*>(findByName(this, name)); }

    // Touch phases: Began on a press inside, Moved while held, Ended when
    // released inside (followed by the click), Cancelled when released
    // outside or taken over by a scrolling ancestor.
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget ignores touches (and buttons show their disabled look).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }

    // Where the current or last touch began, in world (design) units.
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Called by a scrolling ancestor that takes over the current touch.
    void cancelTouchForScroll();

protected:
    ~Widget() override = default;

    // Inside the content rectangle and inside every clipping ancestor.
    bool hitsWidget(const Vec2& worldPoint) const;
    // Visible, enabled and touch enabled, with every ancestor visible.
    bool acceptsTouches() const;
    virtual void onPressStateChanged() {}
    // A press released inside: fires the click (subclasses act first).
    virtual void releaseUpEvent();
    void setHighlighted(bool highlighted);

private:
    ScrollView* scrollingAncestor() const;

    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_tracking = false;
    int m_touchId = -1;
    Vec2 m_touchBegan;
};

} // namespace eng::ui
