/*
 * Shows one image as a sprite that fills a widget. loadTexture() swaps the picture and sizes the
 * widget to it, and setContentSize() scales the sprite to whatever size is asked for later.
 */
#include "engine/ui/image_view.hpp"

#include "engine/sprite.hpp"
#include "resource_file.hpp"

namespace eng::ui {

Ref<ImageView> ImageView::create(const std::string& path) { return createInit<ImageView>(path); }

bool ImageView::init() { return init(std::string()); }

bool ImageView::init(const std::string& path) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_sprite = Sprite::create();
    m_sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    Node::addChild(m_sprite, -1);
    if (!path.empty() && !loadTexture(path)) detail::logResourceError(path + ": cannot load image");
    return true;
}

bool ImageView::loadTexture(const std::string& path) {
    Ref<Texture> texture = detail::loadTexture(path);
    // A failed load returns before anything is changed, so the earlier picture and path stay.
    if (!texture) return false;
    m_path = path;
    m_sprite->setTexture(texture);
    setContentSize(m_sprite->getContentSize());
    return true;
}

void ImageView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (!m_sprite) return;
    m_sprite->setPosition(size.width / 2, size.height / 2);
    const Size image = m_sprite->getContentSize();
    // A 50x20 image in a 100x20 widget is scaled by 2 and 1; a zero side keeps scale 1.
    m_sprite->setScale(image.width > 0 ? size.width / image.width : 1, image.height > 0 ? size.height / image.height : 1);
}

} // namespace eng::ui
