/*
 * Turns a text request into one RGBA image. Measuring and drawing both get a font from the cache
 * and run the same layout step, so the size reported is the size drawn. Layout breaks the text
 * into lines and fixes widths, line step and image size; drawing then renders those lines in up to
 * three passes and blends their coverage into a cleared image. Fonts read their data from file
 * bytes held by the object, so those bytes must outlive the fonts, and the fonts must be closed
 * before SDL_ttf shuts down.
 */
#include "sdl_text_rasterizer.hpp"

#include "engine/data_file.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// Used when a request names no font.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives 0 for an empty string and also when SDL_ttf cannot measure it, so a line that fails counts
// as having no width.
int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at '\n', then wraps each paragraph at spaces to fit `maxWidth` (0: no wrapping).
std::vector<std::string> breakLines(TTF_Font* f, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            // The bound includes para.size(), so an empty paragraph still runs once and yields one
            // empty line, which keeps blank lines in the height.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                if (sp == std::string::npos) sp = para.size();
                const std::string word = para.substr(i, sp - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word is moved down only if the line already holds something. A single word
                // wider than maxWidth therefore stays whole on its own line, and each line pushed
                // here has text in it.
                if (!line.empty() && textWidth(f, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = sp + 1;
            }
            lines.push_back(line);
        }
        // Text ending in '\n' gets a last empty line: "a\n" gives "a" and "".
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Straight-alpha "over": src drawn onto dst at (ox, oy), tinted by `color`,
// using only the surface's alpha (SDL_ttf renders coverage).
void blendCoverage(ImageData& dst, SDL_Surface* src, int ox, int oy, const Color4B& color) {
    // RGBA32 fixes the byte order in memory on either endianness, so byte 3 of a pixel is its
    // alpha.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            const float sa = row[x * 4 + 3] / 255.0f * (color.a / 255.0f);
            // Besides saving work, this keeps oa above zero for the division in mix.
            if (sa <= 0.0f) continue;
            uint8_t* d = dst.pixels.data() + (static_cast<size_t>(dy) * dst.width + dx) * 4;
            const float da = d[3] / 255.0f;
            // Half-covered white over half-opaque black: sa = da = 0.5 gives oa = 0.75, and each
            // channel becomes 255 * 0.5 / 0.75 = 170.
            const float oa = sa + da * (1.0f - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa));
            };
            d[0] = mix(color.r, d[0]);
            d[1] = mix(color.g, d[1]);
            d[2] = mix(color.b, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

} // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string resourceRoot) : m_root(std::move(resourceRoot)) {
    m_ready = TTF_WasInit() || TTF_Init() == 0;
    if (!m_ready) std::fprintf(stderr, "glacey: no text rendering (%s)\n", TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // A failed open is cached as null, hence the check. The members holding the file bytes are
    // destroyed only after this body, so they are still there while the fonts close.
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_ready) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(const std::string& path, int size, int outline) {
    if (!m_ready) return nullptr;
    const std::string full = path.empty()                                ? std::string(kFallbackFont)
                             : (path[0] == '/' || m_root.empty()) ? path
                                                                  : m_root + "/" + path;
    // Built from the resolved path, so an empty path and the fallback's own path share one font.
    const auto key = std::make_tuple(full, size, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    auto file = m_fontFiles.find(full);
    std::string problem;
    if (file == m_fontFiles.end()) {
        std::string bytes;
        if (readDataFile(full, bytes, problem) != DataFileStatus::Ok) bytes.clear();
        // An unreadable file is stored as empty bytes, so it is not read again. Map entries don't
        // move when others are added, so the pointer handed to SDL_ttf below stays valid.
        file = m_fontFiles.emplace(full, std::move(bytes)).first;
    }
    TTF_Font* f = nullptr;
    if (!file->second.empty())
        f = TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())), 1, size);
    if (!f && m_reported.insert(full).second)
        std::fprintf(stderr, "glacey: cannot open font %s: %s\n", full.c_str(),
                     file->second.empty() ? (problem.empty() ? "cannot read it" : problem.c_str()) : TTF_GetError());
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    // Null is stored too: later requests for this path, size and outline return at once without
    // another attempt.
    m_fonts[key] = f;
    return f;
}

// Some display faces draw g, j, p, y below the descent they declare, and SDL_ttf
// renders those pixels; an image only as tall as the line spacing cut them off.
int SdlTextRasterizer::inkBelowLine(TTF_Font* f) {
    auto it = m_inkBelow.find(f);
    if (it != m_inkBelow.end()) return it->second;
    int below = 0;
    for (const char* c = "gjpqy,;()[]{}|$@QJ"; *c; ++c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(*c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        // miny is negative below the baseline. With ascent 30, height 40 and miny -13, the ink
        // reaches 30 + 13 - 40 = 3 pixels past the line.
        below = std::max(below, TTF_FontAscent(f) - miny - TTF_FontHeight(f));
    }
    m_inkBelow[f] = below;
    return below;
}

bool SdlTextRasterizer::layout(const TextRequest& r, TTF_Font* f, Layout& out) {
    out.pad = std::max(0, r.outlineWidth);
    // The outline takes room on both sides: width 200 with outline 3 wraps at 194. A result of
    // zero or less turns wrapping off.
    const int wrap = r.dimensions.width > 0 ? static_cast<int>(r.dimensions.width) - 2 * out.pad : 0;
    out.lines = breakLines(f, r.text, wrap);
    out.lineSkip = TTF_FontLineSkip(f);
    out.belowLine = inkBelowLine(f);
    out.textWidth = 0;
    out.widths.clear();
    for (const auto& l : out.lines) {
        out.widths.push_back(textWidth(f, l));
        out.textWidth = std::max(out.textWidth, out.widths.back());
    }
    // Rounded up, while drawing rounds to nearest, so the room reserved is never smaller than the
    // shadow's shift.
    const int shadowX = r.shadow ? static_cast<int>(std::ceil(std::abs(r.shadowOffset.x))) : 0;
    const int shadowY = r.shadow ? static_cast<int>(std::ceil(std::abs(r.shadowOffset.y))) : 0;
    const int textHeight = out.lineSkip * static_cast<int>(out.lines.size()) + out.belowLine;
    out.imageWidth = r.dimensions.width > 0 ? static_cast<int>(r.dimensions.width)
                                            : out.textWidth + 2 * out.pad + shadowX;
    out.imageHeight = r.dimensions.height > 0 ? static_cast<int>(r.dimensions.height)
                                              : textHeight + 2 * out.pad + shadowY;
    out.imageWidth = std::max(1, out.imageWidth);
    out.imageHeight = std::max(1, out.imageHeight);
    return true;
}

Size SdlTextRasterizer::measure(const TextRequest& r) {
    TTF_Font* f = font(r.fontPath, std::max(1, static_cast<int>(std::lround(r.pointSize))));
    // Without a font the size is an estimate, while rasterize returns false and leaves its output
    // untouched.
    if (!f) return estimateTextSize(r);
    Layout l;
    layout(r, f, l);
    return Size(float(l.imageWidth), float(l.imageHeight));
}

bool SdlTextRasterizer::rasterize(const TextRequest& r, ImageData& out) {
    const int size = std::max(1, static_cast<int>(std::lround(r.pointSize)));
    TTF_Font* f = font(r.fontPath, size);
    if (!f) return false;
    Layout l;
    layout(r, f, l);
    out.width = l.imageWidth;
    out.height = l.imageHeight;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

    const int textHeight = l.lineSkip * static_cast<int>(l.lines.size()) + l.belowLine + 2 * l.pad;
    int top = 0;
    if (r.dimensions.height > 0) {
        // For a height of 100 and text 40 high, Center gives 30 and Bottom 60. Text taller than
        // the box makes top negative, and blendCoverage drops the rows outside.
        if (r.vAlign == TextVAlignment::Center) top = (out.height - textHeight) / 2;
        if (r.vAlign == TextVAlignment::Bottom) top = out.height - textHeight;
    }
    // Shadow offsets are y-up; the image is y-down. Keep the text inside the image.
    const int sdx = r.shadow ? static_cast<int>(std::lround(r.shadowOffset.x)) : 0;
    const int sdy = r.shadow ? -static_cast<int>(std::lround(r.shadowOffset.y)) : 0;
    // A shadow going left or up pushes the text the other way: sdx = -4 puts the text at 4 and its
    // shadow at 0.
    const int baseX = sdx < 0 ? -sdx : 0;
    const int baseY = top + (sdy < 0 ? -sdy : 0);
    const int boxWidth = out.width - std::abs(sdx);

    auto drawPass = [&](int outline, int dx, int dy, const Color4B& colour) {
        TTF_Font* pass = outline > 0 ? font(r.fontPath, size, outline) : f;
        if (!pass) return;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            if (l.lines[i].empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(pass, l.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            int x = l.pad;
            if (r.hAlign == TextHAlignment::Center) x = (boxWidth - l.widths[i]) / 2;
            if (r.hAlign == TextHAlignment::Right) x = boxWidth - l.pad - l.widths[i];
            const int y = baseY + l.pad + static_cast<int>(i) * l.lineSkip;
            // Glyphs rendered with an outline start that many pixels further left and up.
            // Subtracting it lines them up with the plain text, whose widths set x in every pass.
            blendCoverage(out, s, baseX + x + dx - outline, y + dy - outline, colour);
            SDL_FreeSurface(s);
        }
    };
    // Back to front: shadow, outline, then fill. The shadow uses the outline width too, so it
    // matches the outlined shape.
    if (r.shadow) drawPass(l.pad, sdx, sdy, r.shadowColor);
    if (l.pad > 0) drawPass(l.pad, 0, 0, r.outlineColor);
    drawPass(0, 0, 0, r.color);
    return true;
}

} // namespace eng
