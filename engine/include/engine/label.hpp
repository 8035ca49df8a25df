#pragma once
// TrueType text. Rasterized through Backend::textRasterizer() into a texture
// the first time it is drawn after a change of text or style; without a
// rasterizer it sizes itself by estimate and draws nothing. The content size
// is always current (measured on every change). Anchor (0.5, 0.5).
#include "engine/node.hpp"
#include "engine/text_rasterizer.hpp"
#include "engine/texture.hpp"

namespace eng {

class Label : public Node {
public:
    // `fontPath` relative to the resource root; `dimensions` (0, 0) sizes
    // to the text, a width wraps the text to it.
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                                    const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                    TextVAlignment vAlign = TextVAlignment::Top);
    static Ref<Label> create();
    bool init() override;
    bool init(const TextRequest& request);

    void setString(const std::string& text);
    const std::string& getString() const { return m_request.text; }
    void setFontName(const std::string& fontPath);
    const std::string& getFontName() const { return m_request.fontPath; }
    void setFontSize(float size);
    float getFontSize() const { return m_request.pointSize; }
    // The colour the glyphs are rasterized in; the node colour tints on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_request.color; }
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Vec2& offset = Vec2(2, -2));
    // Removes outline and shadow.
    void disableEffect();
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_request.dimensions; }
    void setHorizontalAlignment(TextHAlignment align);
    void setVerticalAlignment(TextVAlignment align);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_request.hAlign; }

    const TextRequest& getRequest() const { return m_request; }
    // How many times the text went through the rasterizer (for tests).
    int getRasterizeCount() const { return m_rasterizeCount; }
    Texture* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~Label() override = default;

private:
    void changed();
    void rasterizeIfNeeded();

    TextRequest m_request;
    Ref<Texture> m_texture;
    bool m_dirty = true;
    int m_rasterizeCount = 0;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng
