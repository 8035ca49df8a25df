#pragma once
// The scene-graph node: a transform, a colour, children drawn in z order, and
// the node's actions and scheduled callbacks.
//
// Ownership: a parent holds its children by Ref; a child points to its parent
// by raw pointer (cleared when it is removed). Nodes are made only through
// `X::create(...)`. Removing a node with clean-up (the default) stops its
// actions and callbacks, recursively, so nothing calls back into it later.
// A node's actions and callbacks only advance while it is in the running
// scene and not paused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/key_code.hpp"
#include "engine/ref.hpp"
#include "engine/touch.hpp"
#include "engine/types.hpp"

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
namespace detail {
struct ActionEntry;
}

class Node : public RefCounted {
public:
    static Ref<Node> create();
    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual bool init();

    // --- Tree ---------------------------------------------------------------
    /// Adds `child` (taken out of its old parent first, without clean-up).
    /// A null child, the node itself or one of its ancestors is ignored.
    virtual void addChild(Ref<Node> child, int localZOrder = 0, int tag = -1);
    void addChild(Ref<Node> child, int localZOrder, const std::string& name);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    /// Does nothing when `child` is not a child of this node.
    virtual void removeChild(Node* child, bool cleanup = true);
    template <class T>
    void removeChild(const Ref<T>& child, bool cleanup = true) { removeChild(static_cast<Node*>(child.get()), cleanup); }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }

    /// First child with the tag, or null. The pointer is non-owning.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    /// Children in drawing order (z, then order of insertion).
    const std::vector<Ref<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    /// True while the node is part of the running scene.
    bool isRunning() const { return m_running; }

    /// Called when the node enters the running scene (after its parent, before
    /// its children). Overrides must call the base.
    virtual void onEnter();
    /// Called when the node leaves the running scene (children first). Overrides must call the base.
    virtual void onExit();
    /// Stops actions and callbacks of this node and its descendants.
    virtual void cleanup();

    // --- Properties -----------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    /// (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    /// The x scale (meaningful as "the" scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }

    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    /// Own opacity times the opacity cascaded down by the ancestors.
    uint8_t getDisplayedOpacity() const;
    /// When on, this node's displayed opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    /// Drawing order among siblings: lower first; equal z draw in order of insertion.
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return m_localZOrder; }
    int getZOrder() const { return m_localZOrder; }
    /// Re-sorts `child` among its siblings as if it were added now with `z`.
    void reorderChild(Node* child, int z);

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    /// Not owned, never touched by the engine.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    /// Owned by the node.
    void setUserObject(Ref<RefCounted> object) { m_userObject = std::move(object); }
    RefCounted* getUserObject() const { return m_userObject.get(); }

    // --- Geometry -----------------------------------------------------------
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    /// Up to the root of the tree this node is in.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// True when the world point lies in this node's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;

    // --- Drawing ------------------------------------------------------------
    /// Draws children with z < 0, then the node, then the rest; skips invisible
    /// nodes. Overridable, e.g. for clipping or custom traversal.
    /// `inherited` is the colour and opacity the parent passes down (white and
    /// 255 unless it cascades them).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, const Color4B& inherited);
    /// Draws the node itself. `tint` is the displayed colour and opacity.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint);
    /// Clips the node and its children to its content rectangle while drawing.
    void setClippingToBounds(bool clip) { m_clipToBounds = clip; }
    bool isClippingToBounds() const { return m_clipToBounds; }

    // --- Touch ----------------------------------------------------------------
    /// Touch receivers in the running scene get touches topmost first (reverse drawing order).
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    TouchMode getTouchMode() const { return m_touchMode; }
    /// One-by-one receivers that claim a touch keep it from everything below (default on).
    void setSwallowsTouches(bool swallow) { m_swallowsTouches = swallow; }
    bool isSwallowingTouches() const { return m_swallowsTouches; }
    /// One-by-one: return true to claim the touch; the claimer alone gets its later phases.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    /// All at once: every touch not swallowed above.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
    /// Receivers of key releases (every one gets each key, topmost first).
    void setKeyListening(bool on) { m_keyListening = on; }
    bool isKeyListening() const { return m_keyListening; }
    virtual void onKeyReleased(KeyCode key);

    // --- Actions ------------------------------------------------------------
    /// Starts `action` on this node and returns what runs: the action, or a
    /// copy of it when it is already running (here or on another node). Null
    /// action: ignored, null returned.
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Scheduled callbacks --------------------------------------------------
    /// Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Runs `fn` every `interval` seconds (0: every frame), `repeat` times after
    /// the first (kRepeatForever: for ever), first after `delay` (0: after one
    /// interval). Scheduling an existing key replaces it.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    /// Pauses this node's actions and callbacks (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return m_userPaused; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }

    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

protected:
    ~Node() override;

    void setDirtyTransform() { m_transformDirty = true; }
    /// Draws the children in [begin, end) of getChildren().
    void visitChildren(Renderer& renderer, const AffineTransform& toWorld, const Color4B& inherited,
                       std::size_t begin, std::size_t end);

private:
    void insertChild(Ref<Node> child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void updateTargetActivity();

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_running = false;
    bool m_userPaused = false;
    bool m_clipToBounds = false;
    bool m_swallowsTouches = true;
    bool m_keyListening = false;
    mutable bool m_transformDirty = true;
    TouchMode m_touchMode = TouchMode::None;
    int m_localZOrder = 0;
    int m_tag = -1;
    std::string m_name;
    void* m_userData = nullptr;
    Ref<RefCounted> m_userObject;

    mutable AffineTransform m_transform;
    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;

    // Shared so that a node outliving the director still has valid ones.
    Ref<Scheduler> m_scheduler;
    Ref<ActionManager> m_actionManager;
    // The manager's record of this node's actions while it runs some: found
    // without a lookup on every action call.
    friend class ActionManager;
    mutable const ActionManager* m_actionsOwner = nullptr;
    mutable detail::ActionEntry* m_actionsEntry = nullptr;
};

}  // namespace eng
