// MenuItemSprite: shows the image that fits its state.
#include "engine/menu_item.hpp"

namespace eng {

// Keeps up to three child nodes as pictures for the normal, selected and disabled states and shows
// at most one of them. The image setters go through replaceImage, which swaps the child held in
// one slot. A state change calls the base class first and then updateImagesVisibility, which reads
// the new state back through isEnabled and isSelected.
Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Handler handler) {
    Ref<MenuItemSprite> item(new MenuItemSprite());
    if (!item->init(std::move(normal), std::move(selected), std::move(disabled), std::move(handler))) return nullptr;
    return item;
}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Handler handler) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(handler));
}

bool MenuItemSprite::init(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Handler handler) {
    if (!MenuItem::init(std::move(handler))) return false;
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, Ref<Node> image, int z) {
    if (slot == image) return;
    // The old picture is detached with clean-up, so its actions and timers stop too.
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (slot) {
        slot->setAnchorPoint(Vec2(0, 0));
        slot->setPosition(Vec2(0, 0));
        addChild(slot, z);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    // The item takes its size from the normal image alone; a null image leaves the old size in
    // place.
    if (image) setContentSize(image->getContentSize());
    replaceImage(m_normal, std::move(image), 0);
}

void MenuItemSprite::setSelectedImage(Ref<Node> image) { replaceImage(m_selectedImage, std::move(image), 0); }
void MenuItemSprite::setDisabledImage(Ref<Node> image) { replaceImage(m_disabled, std::move(image), 0); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it even
    // while selected, because the second test needs isEnabled.
    Node* shown = m_normal.get();
    if (!isEnabled() && m_disabled) shown = m_disabled.get();
    else if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage.get();
    for (Node* n : {m_normal.get(), m_selectedImage.get(), m_disabled.get()})
        if (n) n->setVisible(n == shown);
}

}  // namespace eng
