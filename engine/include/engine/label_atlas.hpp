#pragma once
// Text drawn from a grid of equal cells in one image (a digit atlas): the
// character c shows cell (c - startChar), counted left to right, top to
// bottom. Characters outside the atlas take their space but draw nothing.
// Anchor (0, 0) like the layout editors' default; content size is
// (itemWidth × characters, itemHeight).
#include "engine/node.hpp"
#include "engine/texture.hpp"

namespace eng {

class LabelAtlas : public Node {
public:
    // Null when the atlas image cannot be loaded or the cell size is not positive.
    static Ref<LabelAtlas> create(const std::string& text, const std::string& atlasPath, int itemWidth, int itemHeight,
                                  char startChar);
    static Ref<LabelAtlas> createWithTexture(const std::string& text, Ref<Texture> texture, int itemWidth,
                                             int itemHeight, char startChar);
    bool init(const std::string& text, Ref<Texture> texture, int itemWidth, int itemHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The atlas cell (pixels, top-left origin) of `c`; false when it has none.
    bool glyphRect(char c, Rect& out) const;
    Texture* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~LabelAtlas() override = default;

private:
    std::string m_text;
    Ref<Texture> m_texture;
    int m_itemWidth = 0, m_itemHeight = 0;
    char m_startChar = '0';
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng
