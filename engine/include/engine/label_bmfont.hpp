#pragma once
// Text in a bitmap font described by a ".fnt" file (docs/formats.md).
// Anchor (0.5, 0.5); lines break at '\n' and are left-aligned.
#include "engine/node.hpp"
#include "engine/texture.hpp"

#include <map>
#include <memory>
#include <optional>

namespace eng {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0; // pixels in the page, top-left origin
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    std::string pagePath; // resolved against the .fnt file's folder
    std::map<uint32_t, BMFontGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;
};

[[nodiscard]] std::optional<BMFontData> parseBMFont(const std::string& text, const std::string& fntPath,
                                                    std::string* error);

class LabelBMFont : public Node {
public:
    // Null (error logged) when the font or its page cannot be loaded.
    static Ref<LabelBMFont> create(const std::string& text, const std::string& fntPath);
    static Ref<LabelBMFont> create();
    bool init() override;
    bool init(const std::string& text, const std::string& fntPath);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    bool setFntFile(const std::string& fntPath);
    const BMFontData* getFont() const { return m_font.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~LabelBMFont() override = default;

private:
    struct Placed {
        Rect tex;
        Rect local;
    };
    void layout();

    std::string m_text;
    std::shared_ptr<const BMFontData> m_font;
    Ref<Texture> m_texture;
    std::vector<Placed> m_quads;
};

} // namespace eng
