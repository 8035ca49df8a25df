// The three text widgets: a label of each kind inside a widget whose content
// size follows the label's.
#include "engine/ui/text.hpp"
#include "engine/ui/text_atlas.hpp"
#include "engine/ui/text_bmfont.hpp"

namespace eng::ui {

// --- Text -------------------------------------------------------------------

Ref<Text> Text::create(const std::string& text, const std::string& fontPath, float fontSize) {
    return createInit<Text>(text, fontPath, fontSize);
}

// Without arguments the label starts with empty text, an empty font path and size 20.
bool Text::init() { return init({}, {}, 20); }

// Fails when no label can be made, so after a successful init the other methods use m_label
// without a null check.
bool Text::init(const std::string& text, const std::string& fontPath, float fontSize) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_label = Label::createWithTTF(text, fontPath, fontSize);
    if (!m_label) return false;
    // The widget is anchored at its centre but the label at its origin, so the label's box and the
    // widget's box coincide once the sizes match.
    m_label->setAnchorPoint(Vec2(0, 0));
    // The qualified call goes straight to Node's version, whatever a widget class does in its own
    // addChild.
    Node::addChild(m_label, -1);
    fitToLabel();
    return true;
}

// Has to follow each label change that can alter its measured size, or layout and hit tests would
// go on using the old one.
void Text::fitToLabel() { setContentSize(m_label->getContentSize()); }

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}
const std::string& Text::getString() const { return m_label->getString(); }
void Text::setFontName(const std::string& fontPath) {
    m_label->setFontName(fontPath);
    fitToLabel();
}
const std::string& Text::getFontName() const { return m_label->getFontName(); }
void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fitToLabel();
}
float Text::getFontSize() const { return m_label->getFontSize(); }
void Text::setTextHorizontalAlignment(TextHAlignment align) {
    m_label->setHorizontalAlignment(align);
    fitToLabel();
}
// The widget takes the size the label reports afterwards, not the requested one directly.
void Text::setTextAreaSize(const Size& size) {
    m_label->setDimensions(size);
    fitToLabel();
}
// A colour does not change the measured size, so no refit is needed here.
void Text::setTextColor(const Color4B& color) { m_label->setTextColor(color); }
void Text::enableOutline(const Color4B& color, int width) {
    m_label->enableOutline(color, width);
    fitToLabel();
}

// --- TextBMFont ---------------------------------------------------------------

Ref<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntPath) {
    return createInit<TextBMFont>(text, fntPath);
}

bool TextBMFont::init() { return init({}, {}); }

// The label is created bare, then gets its font and then its text. A font that fails to load does
// not fail init, since the result of setFntFile is dropped; setString at the end does the final
// fit.
bool TextBMFont::init(const std::string& text, const std::string& fntPath) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_label = LabelBMFont::create();
    m_label->setAnchorPoint(Vec2(0, 0));
    Node::addChild(m_label, -1);
    // With an empty path the label stays without a font until setFntFile is called.
    if (!fntPath.empty()) setFntFile(fntPath);
    setString(text);
    return true;
}

void TextBMFont::fitToLabel() { setContentSize(m_label->getContentSize()); }

void TextBMFont::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}
const std::string& TextBMFont::getString() const { return m_label->getString(); }
// Refits even when loading fails, so the widget matches whatever the label now measures, and
// passes the label's result on.
bool TextBMFont::setFntFile(const std::string& fntPath) {
    const bool ok = m_label->setFntFile(fntPath);
    fitToLabel();
    return ok;
}

// --- TextAtlas ----------------------------------------------------------------

Ref<TextAtlas> TextAtlas::create(const std::string& text, const std::string& atlasPath, int itemWidth, int itemHeight,
                                 char startChar) {
    return createInit<TextAtlas>(text, atlasPath, itemWidth, itemHeight, startChar);
}

// Makes no label, because an atlas label needs cell sizes and a start character. The null checks
// in the methods below exist for a widget set up this way.
bool TextAtlas::init() { return Widget::init(); }

bool TextAtlas::init(const std::string& text, const std::string& atlasPath, int itemWidth, int itemHeight,
                     char startChar) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_label = LabelAtlas::create(text, atlasPath, itemWidth, itemHeight, startChar);
    // Failure leaves m_label null, the same state as after the plain init.
    if (!m_label) return false;
    Node::addChild(m_label, -1);
    fitToLabel();
    return true;
}

// Without a label the content size is a default Size.
void TextAtlas::fitToLabel() { setContentSize(m_label ? m_label->getContentSize() : Size()); }

void TextAtlas::setString(const std::string& text) {
    // Text set before a label exists is dropped, not kept for later.
    if (!m_label) return;
    m_label->setString(text);
    fitToLabel();
}

const std::string& TextAtlas::getString() const {
    // The method returns a reference, so the empty string must outlive the call.
    static const std::string empty;
    return m_label ? m_label->getString() : empty;
}

} // namespace eng::ui
