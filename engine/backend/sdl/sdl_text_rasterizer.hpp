#pragma once
// Text through SDL_ttf: lines, word wrapping to a fixed width, alignment,
// outline and drop shadow, composed into one straight-alpha RGBA image.
#include "engine/text_rasterizer.hpp"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextRasterizer final : public TextRasterizer {
public:
    explicit SdlTextRasterizer(std::string resourceRoot);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool rasterize(const TextRequest& request, ImageData& out) override;
    Size measure(const TextRequest& request) override;

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int lineSkip = 0;
        int textWidth = 0;
        int imageWidth = 0;
        int imageHeight = 0;
        int pad = 0;       // outline width around the glyphs
        int belowLine = 0; // ink of descenders reaching past the font's own line height
    };
    // One font object per outline width: SDL_ttf drops a font's glyph cache
    // whenever its outline is set, so a shared one would load every glyph
    // from the font file again on each text.
    TTF_Font* font(const std::string& path, int size, int outline = 0);
    bool layout(const TextRequest& request, TTF_Font* f, Layout& out);
    int inkBelowLine(TTF_Font* f);

    std::string m_root;
    bool m_ready = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    // Font files read once and kept in memory for the fonts made from them.
    std::map<std::string, std::string> m_fontFiles;
    std::set<std::string> m_reported;
    std::map<TTF_Font*, int> m_inkBelow;
};

} // namespace eng
