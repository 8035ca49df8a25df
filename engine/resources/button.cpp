/*
 * Shows a touchable widget as one sprite whose picture depends on whether the button is enabled
 * and highlighted, with an optional title label. The load methods store one path per state and
 * refreshImage() picks the one to show, also after a change of press state. setContentSize()
 * stretches the picture over the button and centres both children. The title is made on first need
 * by ensureTitle().
 */
#include "engine/ui/button.hpp"

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "resource_file.hpp"

namespace eng::ui {

Ref<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createInit<Button>(normal, pressed, disabled);
}

Ref<Button> Button::create() { return createInit<Button>(); }

bool Button::init() { return init({}, {}, {}); }

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    m_image = Sprite::create();
    m_image->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The picture goes at order -1 and the title at 1, which keeps the text in front.
    Node::addChild(m_image, -1);
    loadTextures(normal, pressed, disabled);
    return true;
}

static bool checkImage(const std::string& path) {
    // An empty path passes, since it means that the state has no picture of its own.
    if (path.empty()) return true;
    if (detail::loadTexture(path)) return true;
    detail::logResourceError(path + ": cannot load button image");
    return false;
}

bool Button::loadTextureNormal(const std::string& path) {
    if (!checkImage(path)) return false;
    m_normal = path;
    // Only the normal picture sets the button's size; the pressed and disabled ones are stretched
    // to it.
    if (Ref<Texture> t = detail::loadTexture(path)) setContentSize(t->getContentSize());
    refreshImage();
    return true;
}

bool Button::loadTexturePressed(const std::string& path) {
    if (!checkImage(path)) return false;
    m_pressed = path;
    refreshImage();
    return true;
}

bool Button::loadTextureDisabled(const std::string& path) {
    if (!checkImage(path)) return false;
    m_disabled = path;
    refreshImage();
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    bool ok = loadTextureNormal(normal);
    // The load stands before && ok, so one failed image does not keep the next from being tried.
    ok = loadTexturePressed(pressed) && ok;
    return loadTextureDisabled(disabled) && ok;
}

const char* Button::shownState() const {
    if (!isEnabled()) return "disabled";
    return isHighlighted() ? "pressed" : "normal";
}

// A state without a picture falls back to the normal one; if that is missing too, the sprite's
// texture is cleared.
void Button::refreshImage() {
    if (!m_image) return;
    const std::string* path = &m_normal;
    if (!isEnabled() && !m_disabled.empty()) path = &m_disabled;
    else if (isEnabled() && isHighlighted() && !m_pressed.empty()) path = &m_pressed;
    if (path->empty()) {
        m_image->setTexture(Ref<Texture>());
        return;
    }
    if (Ref<Texture> t = detail::loadTexture(*path)) m_image->setTexture(t);
    setContentSize(getContentSize()); // re-fit the new picture
}

void Button::onPressStateChanged() { refreshImage(); }

void Button::setEnabled(bool enabled) { Widget::setEnabled(enabled); }

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (m_image) {
        m_image->setPosition(size.width / 2, size.height / 2);
        const Size image = m_image->getContentSize();
        // A 100x40 picture in a 200x60 button gets the scales 2 and 1.5; a zero side keeps scale 1
        // instead of dividing by zero.
        m_image->setScale(image.width > 0 ? size.width / image.width : 1,
                          image.height > 0 ? size.height / image.height : 1);
    }
    if (m_title) m_title->setPosition(size.width / 2, size.height / 2);
}

void Button::ensureTitle() {
    if (m_title) return;
    m_title = Label::createWithTTF({}, m_titleFont, m_titleFontSize);
    m_title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    Node::addChild(m_title, 1);
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never set does not create a label.
    if (text.empty() && !m_title) return;
    ensureTitle();
    m_title->setString(text);
}

std::string Button::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontPath) {
    m_titleFont = fontPath;
    if (m_title) m_title->setFontName(fontPath);
}

void Button::setTitleFontSize(float size) {
    m_titleFontSize = size;
    if (m_title) m_title->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle();
    m_title->setColor(color);
}

} // namespace eng::ui
