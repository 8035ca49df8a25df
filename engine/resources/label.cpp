/*
 * Draws a text as one textured quad. The setters store their value in a TextRequest and, if it
 * differs, call changed(), which marks the texture stale and updates the content size at once. The
 * texture itself is made by rasterizeIfNeeded() at the next draw(), so several changes between two
 * frames cost one rasterization. Sizes come from the backend's rasterizer when there is one and
 * from estimateTextSize() otherwise.
 */
#include "engine/label.hpp"

#include "engine/backend.hpp"
#include "quad.hpp"
#include "resource_file.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

// Guesses a size without looking at the font, taking each character as 0.6 em wide and each line
// as 1.25 em high. At 20 points "Hello" is 5 * 12 = 60 wide and 25 high.
Size estimateTextSize(const TextRequest& r) {
    const float em = std::max(r.pointSize, 1.0f);
    const float charWidth = 0.6f * em, lineHeight = 1.25f * em;
    const float wrap = r.dimensions.width;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The test is <= so that empty text counts as one line and a trailing newline adds an empty
    // one.
    while (start <= r.text.size()) {
        size_t end = r.text.find('\n', start);
        if (end == std::string::npos) end = r.text.size();
        int chars = 0;
        for (size_t i = start; i < end; ++i)
            if ((uint8_t(r.text[i]) & 0xC0) != 0x80) ++chars; // count code points, not bytes
        float width = chars * charWidth;
        if (wrap > 0 && width > wrap) {
            lines += int(std::ceil(width / wrap));
            width = wrap;
        } else {
            ++lines;
        }
        widest = std::max(widest, width);
        start = end + 1;
    }
    const float extra = 2.0f * float(r.outlineWidth);
    Size s(widest + extra + std::abs(r.shadow ? r.shadowOffset.x : 0.0f),
           lines * lineHeight + extra + std::abs(r.shadow ? r.shadowOffset.y : 0.0f));
    // A fixed dimension replaces the computed one, outline and shadow included.
    if (r.dimensions.width > 0) s.width = r.dimensions.width;
    if (r.dimensions.height > 0) s.height = r.dimensions.height;
    return s;
}

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                                const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    TextRequest r;
    r.text = text;
    r.fontPath = fontPath;
    r.pointSize = fontSize;
    r.dimensions = dimensions;
    r.hAlign = hAlign;
    r.vAlign = vAlign;
    return createInit<Label>(r);
}

Ref<Label> Label::create() { return createInit<Label>(); }

bool Label::init() { return init(TextRequest{}); }

bool Label::init(const TextRequest& request) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    m_request = request;
    if (m_request.pointSize <= 0) m_request.pointSize = 1;
    changed();
    return true;
}

void Label::changed() {
    m_dirty = true;
    Backend* backend = detail::currentBackend();
    TextRasterizer* rasterizer = backend ? backend->textRasterizer() : nullptr;
    setContentSize(rasterizer ? rasterizer->measure(m_request) : estimateTextSize(m_request));
}

void Label::setString(const std::string& text) {
    if (text == m_request.text) return;
    m_request.text = text;
    changed();
}

void Label::setFontName(const std::string& fontPath) {
    if (fontPath == m_request.fontPath) return;
    m_request.fontPath = fontPath;
    changed();
}

void Label::setFontSize(float size) {
    size = std::max(size, 1.0f);
    if (size == m_request.pointSize) return;
    m_request.pointSize = size;
    changed();
}

// The text colour is part of the rasterization request, so a change needs a new texture, unlike
// the tint given to draw().
void Label::setTextColor(const Color4B& color) {
    if (color == m_request.color) return;
    m_request.color = color;
    changed();
}

void Label::enableOutline(const Color4B& color, int width) {
    width = std::max(width, 0);
    if (color == m_request.outlineColor && width == m_request.outlineWidth) return;
    m_request.outlineColor = color;
    m_request.outlineWidth = width;
    changed();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
    // The shadow flag is compared too: after disableEffect() the same colour and offset must still
    // turn the shadow back on.
    if (m_request.shadow && color == m_request.shadowColor && offset == m_request.shadowOffset) return;
    m_request.shadow = true;
    m_request.shadowColor = color;
    m_request.shadowOffset = offset;
    changed();
}

void Label::disableEffect() {
    if (!m_request.shadow && m_request.outlineWidth == 0) return;
    m_request.shadow = false;
    // Width 0 means no outline. The colours and the offset stay stored, and enableOutline() with
    // the same colour and a positive width still acts because the width differs.
    m_request.outlineWidth = 0;
    changed();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == m_request.dimensions) return;
    m_request.dimensions = dimensions;
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment align) { setAlignment(align, m_request.vAlign); }
void Label::setVerticalAlignment(TextVAlignment align) { setAlignment(m_request.hAlign, align); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == m_request.hAlign && v == m_request.vAlign) return;
    m_request.hAlign = h;
    m_request.vAlign = v;
    changed();
}

void Label::rasterizeIfNeeded() {
    if (!m_dirty) return;
    // Cleared before the attempt, so a failed or empty result is not retried each frame but only
    // after the next change.
    m_dirty = false;
    // Dropped before the early returns below, which would otherwise leave the old text on screen.
    m_texture = nullptr;
    Backend* backend = detail::currentBackend();
    TextRasterizer* rasterizer = backend ? backend->textRasterizer() : nullptr;
    if (!rasterizer || m_request.text.empty()) return;
    ImageData image;
    ++m_rasterizeCount;
    if (!rasterizer->rasterize(m_request, image) || image.width <= 0 || image.height <= 0) return;
    m_texture = backend->createTexture(image, {});
    // A label made before the director existed was sized by estimate.
    if (m_texture && getContentSize() != Size(float(image.width), float(image.height)))
        setContentSize(Size(float(image.width), float(image.height)));
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    rasterizeIfNeeded();
    if (!m_texture) return;
    const Size& size = getContentSize();
    const Rect tex(0, 0, float(m_texture->getPixelsWide()), float(m_texture->getPixelsHigh()));
    detail::drawQuad(renderer, m_texture.get(), tex, Rect(0, 0, size.width, size.height), toWorld, tint, m_blend);
}

} // namespace eng
