#pragma once
// Turns a text request into an RGBA image. Implemented by a backend (the SDL
// one with SDL_ttf); Backend::textRasterizer() may return null, in which case
// labels estimate their size and draw nothing.
#include "engine/color.hpp"
#include "engine/image_data.hpp"
#include "engine/size.hpp"
#include "engine/vec2.hpp"

#include <string>

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextRequest {
    std::string fontPath;     // TrueType file relative to the resource root; "" = the backend's default
    float pointSize = 20;     // one point is one pixel is one design unit
    std::string text;         // UTF-8; '\n' breaks lines
    Color4B color = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    int outlineWidth = 0;     // pixels; 0 = no outline
    Color4B shadowColor = Color4B(0, 0, 0, 128);
    Vec2 shadowOffset;        // pixels, y up
    bool shadow = false;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    // Fixed box: width > 0 wraps lines at word boundaries to that width;
    // height > 0 fixes the image height (text placed by vAlign, cut off
    // below). Zero = size to the text.
    Size dimensions;

    bool operator==(const TextRequest&) const = default;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // The image of the whole request (outline and shadow included); false
    // when the font cannot be used.
    virtual bool rasterize(const TextRequest& request, ImageData& out) = 0;
    // Size of the image `rasterize` would produce, in pixels.
    virtual Size measure(const TextRequest& request) = 0;
};

// The size labels use without a rasterizer: 0.6 em per character (UTF-8
// code point), 1.25 em per line, wrapped by `dimensions.width`.
Size estimateTextSize(const TextRequest& request);

} // namespace eng
