// Node: transforms, coordinate conversions and drawing traversal.
#include <cmath>
#include <numbers>

#include "engine/node.hpp"
#include "engine/renderer.hpp"

namespace eng {

// Turns position, anchor, scale and rotation into a transform, converts points between node and
// world space, and draws the tree. The node-to-parent transform is cached until a setter marks it
// dirty; joined with those of the ancestors it gives the node-to-world transform. visit builds the
// same product on the way down, handing its world transform and tint to the children.
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        Vec2 ap = getAnchorPointInPoints();
        float cs = 1.0f, sn = 0.0f;
        if (m_rotation != 0.0f) {
            float r = m_rotation * std::numbers::pi_v<float> / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        // Scale and rotate about the anchor point, which lands on the position.
        AffineTransform t;
        // Positive degrees turn clockwise when y points up: at 90 degrees and scale 1, the
        // direction (1, 0) becomes (0, -1).
        t.a = cs * m_scaleX;
        t.b = -sn * m_scaleX;
        t.c = sn * m_scaleY;
        t.d = cs * m_scaleY;
        // A 100 by 50 node with anchor (0.5, 0.5), scale 2 and no rotation at (300, 200) gets tx =
        // 300 - 2 * 50 = 200 and ty = 200 - 2 * 25 = 150.
        t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
        t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Order matters: the node's own transform applies first, then each ancestor's, from the
    // nearest up to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

bool Node::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, const Color4B& inherited) {
    if (!m_visible) return;
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    Color4B tint(uint8_t(unsigned(m_color.r) * inherited.r / 255), uint8_t(unsigned(m_color.g) * inherited.g / 255),
                 uint8_t(unsigned(m_color.b) * inherited.b / 255), uint8_t(unsigned(m_opacity) * inherited.a / 255));
    // Channels that do not cascade restart at 255, so children ignore this node's tint there,
    // while its own draw still uses it.
    Color4B down(m_cascadeColor ? tint.r : 255, m_cascadeColor ? tint.g : 255, m_cascadeColor ? tint.b : 255,
                 m_cascadeOpacity ? tint.a : 255);
    if (m_clipToBounds) renderer.pushClip(toWorld.apply(Rect(0, 0, m_contentSize.width, m_contentSize.height)));
    // The list is sorted by z, so the leading run of negative values is drawn behind the node and
    // the rest in front: z values -2, -1, 0, 3 give a split of 2.
    std::size_t split = 0;
    while (split < m_children.size() && m_children[split]->m_localZOrder < 0) ++split;
    visitChildren(renderer, toWorld, down, 0, split);
    draw(renderer, toWorld, tint);
    visitChildren(renderer, toWorld, down, split, m_children.size());
    if (m_clipToBounds) renderer.popClip();
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& toWorld, const Color4B& inherited,
                         std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end && i < m_children.size(); ++i)
        m_children[i]->visit(renderer, toWorld, inherited);
}

void Node::draw(Renderer&, const AffineTransform&, const Color4B&) {}

}  // namespace eng
