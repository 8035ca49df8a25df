// The SDL text image holds every pixel SDL_ttf draws for the text: display
// faces reach below the descent they declare, and those pixels were cut off.
// A text's image does not depend on what was drawn before it (fonts are kept
// per size and outline width, with their glyphs).
#include "sdl_text_rasterizer.hpp"

#include "engine/image_data.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

const char* const kGameFont = "Glacey_res/fonts/Cooper Black.ttf";

uint64_t alphaSum(const eng::ImageData& img) {
    uint64_t sum = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4) sum += img.pixels[i];
    return sum;
}

uint64_t alphaSumAsSdlDrawsIt(const char* text, int size) {
    TTF_Font* f = TTF_OpenFont((std::string(GLACEY_RES_DIR) + "/" + kGameFont).c_str(), size);
    if (!f) return 0;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    uint64_t sum = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) sum += row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    TTF_CloseFont(f);
    return sum;
}

} // namespace

TEST(SdlTextRasterizer, KeepsEveryPixelOfDescenders) {
    eng::SdlTextRasterizer rasterizer(GLACEY_RES_DIR);
    struct Case {
        const char* text;
        int size;
    } cases[] = {{"gpy", 40}, {"Buy x 1", 24}, {"you tap", 20}, {"jQ,", 60}};
    for (const auto& c : cases) {
        eng::TextRequest r;
        r.fontPath = kGameFont;
        r.pointSize = float(c.size);
        r.text = c.text;
        eng::ImageData img;
        ASSERT_TRUE(rasterizer.rasterize(r, img)) << c.text;
        const uint64_t expected = alphaSumAsSdlDrawsIt(c.text, c.size);
        ASSERT_GT(expected, 0u) << c.text;
        // Blending onto a clear image keeps each pixel's coverage; allow rounding.
        EXPECT_NEAR(double(alphaSum(img)), double(expected), double(expected) * 0.002) << c.text << " " << c.size;
    }
}

TEST(SdlTextRasterizer, ImagesAreTheSameWhateverWasDrawnBefore) {
    eng::TextRequest plain;
    plain.fontPath = kGameFont;
    plain.pointSize = 30;
    plain.text = "1,750";
    eng::TextRequest outlined = plain;
    outlined.outlineWidth = 3;
    outlined.color = eng::Color4B(255, 230, 0, 255);
    eng::TextRequest shadowed = outlined;
    shadowed.shadow = true;
    shadowed.shadowOffset = eng::Vec2(2, -2);
    eng::TextRequest smaller = plain;
    smaller.pointSize = 18;
    const eng::TextRequest requests[] = {plain, outlined, shadowed, smaller};

    // Each alone, by a rasterizer of its own, then all in turn by one, twice over.
    eng::ImageData alone[4];
    for (int i = 0; i < 4; ++i) {
        eng::SdlTextRasterizer fresh(GLACEY_RES_DIR);
        ASSERT_TRUE(fresh.rasterize(requests[i], alone[i])) << i;
    }
    eng::SdlTextRasterizer shared(GLACEY_RES_DIR);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            eng::ImageData image;
            ASSERT_TRUE(shared.rasterize(requests[i], image));
            EXPECT_EQ(image.width, alone[i].width) << i;
            EXPECT_EQ(image.height, alone[i].height) << i;
            EXPECT_TRUE(image.pixels == alone[i].pixels) << "request " << i << ", round " << round;
            const eng::Size measured = shared.measure(requests[i]);
            EXPECT_EQ(measured.width, float(alone[i].width)) << i;
        }
    }
}

TEST(SdlTextRasterizer, AFontThatCannotBeReadGivesNoImage) {
    eng::SdlTextRasterizer r(GLACEY_RES_DIR);
    eng::TextRequest missing;
    missing.fontPath = "Glacey_res/fonts/no-such-font.ttf";
    missing.text = "x";
    eng::ImageData image;
    EXPECT_FALSE(r.rasterize(missing, image));
    eng::TextRequest folder = missing;
    folder.fontPath = "Glacey_res/fonts";
    EXPECT_FALSE(r.rasterize(folder, image));
}
