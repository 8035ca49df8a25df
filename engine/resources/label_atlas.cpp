/*
 * Draws text from a texture cut into equal cells, one cell per byte, with the first cell standing
 * for m_startChar and the others following in character code order. create() loads the texture,
 * init() checks the cell size, and draw() asks glyphRect() for each byte's cell. The content size
 * depends only on the number of bytes and the cell size.
 */
#include "engine/label_atlas.hpp"

#include "quad.hpp"
#include "resource_file.hpp"

namespace eng {

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& atlasPath, int itemWidth,
                                   int itemHeight, char startChar) {
    Ref<Texture> texture = detail::loadTexture(atlasPath);
    if (!texture) {
        detail::logResourceError(atlasPath + ": cannot load the digit atlas");
        return nullptr;
    }
    return createWithTexture(text, std::move(texture), itemWidth, itemHeight, startChar);
}

Ref<LabelAtlas> LabelAtlas::createWithTexture(const std::string& text, Ref<Texture> texture, int itemWidth,
                                              int itemHeight, char startChar) {
    Ref<LabelAtlas> label(new LabelAtlas());
    if (!label->init(text, std::move(texture), itemWidth, itemHeight, startChar)) return nullptr;
    return label;
}

bool LabelAtlas::init(const std::string& text, Ref<Texture> texture, int itemWidth, int itemHeight, char startChar) {
    // glyphRect() divides by the cell size, so zero must be refused here.
    if (!Node::init() || !texture || itemWidth <= 0 || itemHeight <= 0) return false;
    m_texture = std::move(texture);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    setCascadeOpacityEnabled(true);
    m_text = "\x01"; // differs from any real text, so setString always sizes
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    setContentSize(Size(float(m_itemWidth) * float(m_text.size()), float(m_itemHeight)));
}

bool LabelAtlas::glyphRect(char c, Rect& out) const {
    const int columns = m_texture->getPixelsWide() / m_itemWidth;
    const int rows = m_texture->getPixelsHigh() / m_itemHeight;
    // With a 160x32 texture, 16x16 cells and start '0', the character ':' has index 58 - 48 = 10,
    // which is column 0 of row 1, so its rectangle starts at (0, 16). The uint8_t casts keep bytes
    // above 127 from turning negative.
    const int index = int(uint8_t(c)) - int(uint8_t(m_startChar));
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    out = Rect(float((index % columns) * m_itemWidth), float((index / columns) * m_itemHeight), float(m_itemWidth),
               float(m_itemHeight));
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    for (size_t i = 0; i < m_text.size(); ++i) {
        Rect tex;
        // A byte without a cell draws nothing but still takes up its place, as the position comes
        // from i.
        if (!glyphRect(m_text[i], tex)) continue;
        const Rect local(float(i) * float(m_itemWidth), 0, float(m_itemWidth), float(m_itemHeight));
        detail::drawQuad(renderer, m_texture.get(), tex, local, toWorld, tint, m_blend);
    }
}

} // namespace eng
