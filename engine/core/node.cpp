// Node: construction, the child list, entering and leaving the running scene,
// and the plain properties.
#include <algorithm>

#include "engine/action_manager.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "engine/scheduler.hpp"

namespace eng {

// Maintains the tree of nodes: a parent holds its children through Ref in m_children, sorted by z
// order, and each child points back through m_parent. Attaching to a running parent calls onEnter;
// detaching a running child calls onExit and, on request, cleanup, which stops actions and timers
// in the whole subtree. onEnter and onExit switch m_running, and updateTargetActivity passes the
// change on. Geometry setters store the value and mark the transform dirty, so it is rebuilt when
// next needed.
Ref<Node> Node::create() { return createInit<Node>(); }

// Takes the scheduler and action manager from the current Director. A node built while there is
// none gets neither, and its scheduling and action calls then do nothing.
Node::Node() {
    if (Director* d = Director::current()) {
        m_scheduler = d->getSchedulerRef();
        m_actionManager = d->getActionManagerRef();
    }
}

bool Node::init() { return true; }

Node::~Node() {
    // A node can die without clean-up (removed with cleanup = false, then
    // dropped); its callbacks must not outlive it either way.
    if (m_actionManager) m_actionManager->forgetTarget(this);
    if (m_scheduler) m_scheduler->unscheduleAllForTarget(this);
    // Children held elsewhere may live on, so their back pointers are cleared.
    for (auto& child : m_children) child->m_parent = nullptr;
}

void Node::addChild(Ref<Node> child, int localZOrder, int tag) {
    if (!child || child.get() == this) return;
    // Adding an ancestor as a child would close a loop, and the walks up through m_parent would
    // not end.
    for (Node* p = m_parent; p; p = p->m_parent)
        if (p == child.get()) return;
    // Moving from another parent skips clean-up, so actions and timers are kept for the new place.
    if (child->m_parent) child->m_parent->removeChild(child.get(), false);
    if (tag != -1) child->m_tag = tag;
    child->m_parent = this;
    Node* raw = child.get();
    insertChild(std::move(child), localZOrder);
    if (m_running) raw->onEnter();
}

void Node::addChild(Ref<Node> child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(std::move(child), localZOrder, -1);
}

void Node::insertChild(Ref<Node> child, int z) {
    child->m_localZOrder = z;
    // After every sibling of equal z: insertion order breaks ties.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
                               [](int value, const Ref<Node>& n) { return value < n->m_localZOrder; });
    // With siblings at z 0, 0 and 5, a new child of z 0 lands at index 2, just before the 5.
    m_children.insert(at, std::move(child));
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const Ref<Node>& n) { return n.get() == child; });
    if (it == m_children.end()) return;
    detachChild(std::size_t(it - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Holds the child for the whole call: erasing the list entry may drop the last other
    // reference, and m_parent is still written afterwards.
    Ref<Node> keep = m_children[index];
    if (keep->m_running) keep->onExit();
    if (cleanup) keep->cleanup();
    // onExit handlers may have changed the list; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it != m_children.end()) {
        m_children.erase(it);
        keep->m_parent = nullptr;
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* n = getChildByTag(tag)) removeChild(n, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* n = getChildByName(name)) removeChild(n, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ref<Node>> kids;
    // The list is emptied first, so handlers that add or remove children work on a fresh list and
    // cannot disturb the loop.
    kids.swap(m_children);
    for (auto& k : kids) {
        if (k->m_running) k->onExit();
        if (cleanup) k->cleanup();
        k->m_parent = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // An attached node goes through its parent, whose list would otherwise no longer be sorted by
    // z.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const Ref<Node>& n) { return n.get() == child; });
    if (it == m_children.end()) return;
    // Taken out and inserted anew, so even with an unchanged z the child moves behind its siblings
    // of equal z.
    Ref<Node> keep = std::move(*it);
    m_children.erase(it);
    insertChild(std::move(keep), z);
}

void Node::onEnter() {
    // Set before the walk, so a child that a handler adds here is entered by addChild itself.
    m_running = true;
    updateTargetActivity();
    // Copy: handlers may add or remove children while we walk.
    std::vector<Ref<Node>> kids = m_children;
    for (auto& k : kids)
        if (k->m_parent == this && !k->m_running) k->onEnter();
}

void Node::onExit() {
    // Children leave while this node still counts as running, the reverse of onEnter.
    std::vector<Ref<Node>> kids = m_children;
    for (auto& k : kids)
        if (k->m_parent == this && k->m_running) k->onExit();
    m_running = false;
    updateTargetActivity();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ref<Node>> kids = m_children;
    for (auto& k : kids) k->cleanup();
}

void Node::setPosition(const Vec2& p) {
    m_position = p;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_transformDirty = true;
}

void Node::setScaleX(float s) {
    m_scaleX = s;
    m_transformDirty = true;
}

void Node::setScaleY(float s) {
    m_scaleY = s;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned o = m_opacity;
    // Stops at the first ancestor that does not cascade. Opacity 128 under a cascading parent of
    // 128 gives 128 * 128 / 255 = 64.
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent) o = o * p->m_opacity / 255;
    return uint8_t(o);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent) {
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return Color3B(uint8_t(r), uint8_t(g), uint8_t(b));
}

bool Node::onTouchBegan(Touch*) { return false; }
void Node::onTouchMoved(Touch*) {}
void Node::onTouchEnded(Touch*) {}
void Node::onTouchCancelled(Touch*) {}
void Node::onTouchesBegan(const std::vector<Touch*>&) {}
void Node::onTouchesMoved(const std::vector<Touch*>&) {}
void Node::onTouchesEnded(const std::vector<Touch*>&) {}
void Node::onTouchesCancelled(const std::vector<Touch*>&) {}
void Node::onKeyReleased(KeyCode) {}

}  // namespace eng
