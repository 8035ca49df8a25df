/*
 * A widget with an optional fill colour and an optional stretched picture behind its children. The
 * colour is drawn by the panel itself as a quad without a texture, while the picture is a child
 * sprite. Its scale depends on both the picture and the panel's size, so layoutBackground runs
 * after either changes.
 */
#include "engine/ui/panel.hpp"

#include "engine/sprite.hpp"
#include "quad.hpp"

namespace eng::ui {

Ref<Panel> Panel::create() { return createInit<Panel>(); }

bool Panel::init() { return Widget::init(); }

void Panel::setBackgroundColor(const Color4B& color) {
    m_hasBackgroundColor = true;
    m_backgroundColor = color;
}

// Drops the previous picture first, so an empty path or a failed load leaves the panel with none.
void Panel::setBackgroundImage(const std::string& path) {
    if (m_backgroundImage) {
        Node::removeChild(m_backgroundImage.get(), true);
        m_backgroundImage = nullptr;
    }
    if (path.empty()) return;
    m_backgroundImage = Sprite::create(path);
    if (!m_backgroundImage) return;
    m_backgroundImage->setAnchorPoint(Vec2(0, 0));
    // The very low z keeps the picture beneath children with ordinary z values.
    Node::addChild(m_backgroundImage, -1000000);
    layoutBackground();
}

void Panel::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layoutBackground();
}

void Panel::layoutBackground() {
    if (!m_backgroundImage) return;
    const Size image = m_backgroundImage->getContentSize();
    const Size& size = getContentSize();
    // A picture 100 wide in a panel 250 wide gets an x scale of 2.5. A picture with no width or
    // height keeps 1 on that axis, which avoids dividing by zero.
    m_backgroundImage->setScale(image.width > 0 ? size.width / image.width : 1, image.height > 0 ? size.height / image.height : 1);
}

void Panel::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    if (!m_hasBackgroundColor) return;
    const Size& size = getContentSize();
    detail::drawQuad(renderer, nullptr, Rect(), Rect(0, 0, size.width, size.height), toWorld,
                     detail::modulate(m_backgroundColor, tint), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace eng::ui
