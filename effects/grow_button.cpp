// GrowButton: one-item menu with its own press / slide-off / release tracking.
#include "effects/grow_button.hpp"

#include "effects/effects_links.hpp"
#include "engine/actions.hpp"
#include "engine/easing.hpp"
#include "engine/sprite.hpp"

namespace {

// Builds a button as a menu around one sprite item and follows a single touch through it.
// onTouchBegan picks the item and starts tracking, onTouchMoved releases or presses it as the
// finger slides off and back, and onTouchEnded or onTouchCancelled closes the tracking.
// m_pSelected is the item now pressed, null while the finger is off it, and m_bTracking stays true
// for the whole touch. The two animate methods run the springs and end with the down or up
// callback.
eng::Ref<eng::FiniteTimeAction> springTo(float scale) {
    return eng::EaseBackOut::create(eng::ScaleTo::create(0.1f, scale));
}

}  // namespace

eng::Ref<GrowButton> GrowButton::buttonWithSpriteFileName(const std::string& normalFile,
                                                          const std::string& selectedFile,
                                                          const std::string& disabledFile, eng::Node* target,
                                                          Handler handler, int tag) {
    auto normal = eng::Sprite::create(effects_link::resPath(normalFile));
    auto selected = eng::Sprite::create(effects_link::resPath(selectedFile));
    auto disabled =
        eng::Sprite::create(effects_link::resPath(disabledFile.empty() ? selectedFile : disabledFile));
    if (!normal || !selected || !disabled) return nullptr;
    auto item = eng::MenuItemSprite::create(normal, selected, disabled, std::move(handler));
    if (!item) return nullptr;
    // Only the item gets the tag here, not the button; the handler receives the item as sender and
    // can read it there.
    item->setTag(tag);

    auto button = eng::createInit<GrowButton>();
    if (!button) return nullptr;
    // The target is only tested for null before the press and release callbacks; the click handler
    // does not depend on it.
    button->m_pHandlerTarget = target;
    button->addChild(item, 0, tag);
    // The item is anchored at its centre, so it sits centred on the button.
    button->setAnchorPoint(eng::Vec2(0, 0));
    return button;
}

eng::Ref<GrowButton> GrowButton::buttonWithSpriteFileName(const std::string& normalFile,
                                                          const std::string& selectedFile, eng::Node* target,
                                                          Handler handler, int tag) {
    return buttonWithSpriteFileName(normalFile, selectedFile, "", target, std::move(handler), tag);
}

eng::Ref<GrowButton> GrowButton::buttonWithSpriteFileName(const std::string& normalFile,
                                                          const std::string& selectedFile, eng::Node* target,
                                                          Handler handler) {
    return buttonWithSpriteFileName(normalFile, selectedFile, "", target, std::move(handler), 0);
}

bool GrowButton::init() {
    if (!eng::Menu::init()) return false;
    m_bGrowOnPress = false;
    m_pfnUpSelector = nullptr;
    m_pfnDownSelector = nullptr;
    setTouchMode(eng::TouchMode::OneByOne);
    return true;
}

// Finds the item by type among the children, so it gives null until the factory has added one, and
// callers check for that.
eng::MenuItemSprite* GrowButton::getItem() const {
    for (const auto& c : getChildren())
        if (auto* item = dynamic_cast<eng::MenuItemSprite*>(c.get())) return item;
    return nullptr;
}

// Both levels are set because onTouchBegan tests the menu's flag and itemForTouch tests the
// item's.
void GrowButton::setEnabled(bool enabled) {
    if (auto* item = getItem()) item->setEnabled(enabled);
    eng::Menu::setEnabled(enabled);
}

// To show a button that stays disabled, call setEnabled(false) after this, not before.
void GrowButton::setVisible(bool visible) {
    eng::Menu::setVisible(visible);
    setEnabled(visible);
}

void GrowButton::setTag(int tag) {
    eng::Menu::setTag(tag);
    if (auto* item = getItem()) item->setTag(tag);
}

void GrowButton::setOpacity(uint8_t opacity) {
    eng::Menu::setOpacity(opacity);
    for (const auto& c : getChildren()) c->setOpacity(opacity);
}

void GrowButton::addChildNode(eng::Ref<eng::Node> node) {
    auto* item = getItem();
    if (!item || !node) return;
    const eng::Size s = item->getContentSize();
    // The position is in the item's own space, so in an item of 100 by 60 the node goes to (50,
    // 30).
    node->setPosition(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    m_pChildNode = node.get();
    item->addChild(node);
}

// The touch is converted into each item's own space and tested against its unscaled size, so an
// item grown to 1.2 also catches touches on its enlarged edge.
eng::MenuItem* GrowButton::itemForTouch(eng::Touch* touch) {
    if (!touch) return nullptr;
    const eng::Vec2 world = touch->getLocation();
    for (const auto& c : getChildren()) {
        auto* item = dynamic_cast<eng::MenuItem*>(c.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const eng::Vec2 local = item->convertToNodeSpace(world);
        const eng::Size s = item->getContentSize();
        if (eng::Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void GrowButton::animateFocusMenuItem(eng::MenuItem* item) {
    auto notify = eng::CallFunc::create([this]() {
        if (m_pfnDownSelector && m_pHandlerTarget) m_pfnDownSelector(this);
    });
    if (!item) return;
    if (m_bGrowOnPress) item->runAction(eng::sequence(springTo(1.2f), springTo(1.15f), springTo(1.2f), notify));
    else item->runAction(notify);
}

// Four springs bring the item back to 1.0, so the up callback comes about 0.4 s after the release,
// while onTouchEnded activates the item at once.
void GrowButton::animateFocusLoseMenuItem(eng::MenuItem* item) {
    auto notify = eng::CallFunc::create([this]() {
        if (m_pfnUpSelector && m_pHandlerTarget) m_pfnUpSelector(this);
    });
    if (!item) return;
    if (m_bGrowOnPress)
        item->runAction(eng::sequence(springTo(1.0f), springTo(1.05f), springTo(1.0f), springTo(1.0f), notify));
    else item->runAction(notify);
}

// Returning true claims the touch. A second finger is refused while the first is being tracked.
bool GrowButton::onTouchBegan(eng::Touch* touch) {
    if (m_bTracking || !isEnabled()) return false;
    // A button inside a hidden dialog must not catch touches meant for the screen.
    for (const eng::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    m_pSelected = itemForTouch(touch);
    if (!m_pSelected) return false;
    m_pSelected->selected();
    animateFocusMenuItem(m_pSelected);
    m_bTracking = true;
    return true;
}

// Acts only when the item under the finger changes. Sliding off leaves m_pSelected null with
// tracking still on, which is what lets a slide back press the item again.
void GrowButton::onTouchMoved(eng::Touch* touch) {
    if (!m_bTracking) return;
    eng::MenuItem* item = itemForTouch(touch);
    if (item == m_pSelected) return;
    if (m_pSelected) {
        animateFocusLoseMenuItem(m_pSelected);
        m_pSelected->unselected();
    }
    m_pSelected = item;
    if (m_pSelected) {
        animateFocusMenuItem(m_pSelected);
        m_pSelected->selected();
    }
}

void GrowButton::onTouchEnded(eng::Touch*) {
    if (!m_bTracking) return;
    // Both fields are reset before activate(), so no member is used once the handler has run. A
    // release off the item leaves nothing to activate.
    m_bTracking = false;
    eng::Ref<eng::MenuItem> item(m_pSelected);  // the handler may remove the button
    m_pSelected = nullptr;
    if (item) {
        animateFocusLoseMenuItem(item.get());
        item->unselected();
        item->activate();
    }
}

// Releases the item as onTouchEnded does but does not activate it, so a cancelled touch is no
// click.
void GrowButton::onTouchCancelled(eng::Touch*) {
    if (!m_bTracking) return;
    m_bTracking = false;
    if (m_pSelected) {
        m_pSelected->unselected();
        animateFocusLoseMenuItem(m_pSelected);
    }
    m_pSelected = nullptr;
}

// Unlike a cancel, this starts no release animation and so no up callback.
void GrowButton::onExit() {
    // A button leaving the scene mid-press must not stay stuck pressed.
    if (m_pSelected) m_pSelected->unselected();
    m_pSelected = nullptr;
    m_bTracking = false;
    eng::Menu::onExit();
}
