// Layer: touch and key handling through virtuals or callables.
#include "engine/director.hpp"
#include "engine/layer.hpp"

namespace eng {

Ref<Layer> Layer::create() { return createInit<Layer>(); }

bool Layer::init() {
    Director* d = Director::current();
    // The fixed size is used when no director exists yet.
    setContentSize(d ? d->getWinSize() : Size(648.0f, 1151.0f));
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // m_mode keeps the chosen mode while touch is off, so a mode set beforehand takes effect when
    // touch is enabled.
    m_touchEnabled = enabled;
    Node::setTouchMode(enabled ? m_mode : TouchMode::None);
}

void Layer::setTouchMode(TouchMode mode) {
    // None does not switch touch off here; it becomes AllAtOnce, and setTouchEnabled(false) is the
    // way to stop receiving touches.
    if (mode == TouchMode::None) mode = TouchMode::AllAtOnce;
    m_mode = mode;
    if (m_touchEnabled) Node::setTouchMode(mode);
}

void Layer::onTouchesBegan(const std::vector<Touch*>& t) {
    if (m_onTouchesBegan) m_onTouchesBegan(t);
}
void Layer::onTouchesMoved(const std::vector<Touch*>& t) {
    if (m_onTouchesMoved) m_onTouchesMoved(t);
}
void Layer::onTouchesEnded(const std::vector<Touch*>& t) {
    if (m_onTouchesEnded) m_onTouchesEnded(t);
}
void Layer::onTouchesCancelled(const std::vector<Touch*>& t) {
    if (m_onTouchesCancelled) m_onTouchesCancelled(t);
}
// Without a callable the touch is not claimed, so the director offers it to the next receiver and
// sends this layer none of its later one-by-one phases.
bool Layer::onTouchBegan(Touch* t) { return m_onTouchBegan ? m_onTouchBegan(t) : false; }
void Layer::onTouchMoved(Touch* t) {
    if (m_onTouchMoved) m_onTouchMoved(t);
}
void Layer::onTouchEnded(Touch* t) {
    if (m_onTouchEnded) m_onTouchEnded(t);
}
void Layer::onTouchCancelled(Touch* t) {
    if (m_onTouchCancelled) m_onTouchCancelled(t);
}
void Layer::onKeyReleased(KeyCode key) {
    if (m_onKeyReleased) m_onKeyReleased(key);
}

}  // namespace eng
