/*
 * Checks how three kinds of label measure their text and which quads they draw. A World made anew
 * in each test supplies a scene and a test backend: its image table maps names to pixel sizes, its
 * recorder keeps the draws, and a rasterizer can be plugged in. Content sizes are available
 * straight after creation, whereas draws appear only once the label is in the scene and a step has
 * run.
 */
#include "temp_folder.hpp"
#include "test_backend.hpp"

#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/label_bmfont.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;
using restest::World;

TEST(LabelAtlas, GlyphRectanglesFollowTheGrid) {
    World world;
    world.backend.images["digits.png"] = {320, 90}; // 10 × 2 cells of 32 × 45
    // Every character takes a full cell, so the size is 4 * 32 = 128 by 45.
    Ref<LabelAtlas> label = LabelAtlas::create("1234", "digits.png", 32, 45, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(128, 45));
    struct Case {
        char c;
        bool has;
        Rect rect;
    };
    // A glyph's cell is its distance from the start character, counted along rows of ten. '3' is
    // cell 3, so x = 3 * 32 = 96; ':' directly follows '9', so it is cell 10, at column 0 of row
    // 1, y = 45.
    const Case cases[] = {
        {'0', true, {0, 0, 32, 45}},   {'3', true, {96, 0, 32, 45}}, {'9', true, {288, 0, 32, 45}},
        {':', true, {0, 45, 32, 45}},  // the 11th cell starts the second row
        {'/', false, {}},              // before the start character
        {char('0' + 20), false, {}},   // past the last cell
    };
    for (const auto& c : cases) {
        Rect r;
        EXPECT_EQ(label->glyphRect(c.c, r), c.has) << c.c;
        if (c.has) {
            EXPECT_EQ(r, c.rect) << c.c;
        }
    }

    label->setString("1/2"); // '/' takes its space but draws nothing
    EXPECT_EQ(label->getContentSize(), Size(96, 45));
    world.scene->addChild(label);
    world.step();
    // Three characters but two draws, one per visible glyph; index 1 is therefore the "2".
    ASSERT_EQ(world.backend.recorder.draws.size(), 2u);
    const auto& second = world.backend.recorder.draws[1].vertices;
    EXPECT_FLOAT_EQ(second[0].x, 64); // third cell of the label
    // This 64 comes from the glyph's place in the image (cell 2 of 32 pixels), the one above from
    // its place in the text. They agree because "2" stands at index 2.
    EXPECT_FLOAT_EQ(second[0].u, 64.0f / 320.0f);

    EXPECT_FALSE(LabelAtlas::create("1", "missing.png", 32, 45, '0'));
    // A cell width of 0 cannot divide the image into columns, so creation fails just as it does
    // for an unknown image.
    EXPECT_FALSE(LabelAtlas::create("1", "digits.png", 0, 45, '0'));
}

TEST(Label, RasterizesOnlyAfterAChange) {
    World world;
    // Installed before the label exists, because the size is measured through it as soon as it is
    // asked for.
    world.backend.rasterizer = std::make_unique<restest::CountingRasterizer>();
    Ref<Label> label = Label::createWithTTF("LEVEL 1", "font.ttf", 40);
    label->enableOutline(Color4B(197, 47, 116, 255), 5);
    EXPECT_EQ(label->getContentSize(), Size(80, 50)); // measured at once: 7 chars + outline
    world.scene->addChild(label);
    // Three frames, one rasterization: the image is kept between draws.
    world.step(3);
    EXPECT_EQ(world.backend.rasterizer->rasterized, 1);
    label->setString("LEVEL 1"); // same text
    label->setScaleX(0.8f);      // node transform: no new image
    world.step();
    EXPECT_EQ(world.backend.rasterizer->rasterized, 1);
    label->setString("LEVEL 2");
    // A second change before the next frame. Both are covered by one new image, so the count goes
    // from 1 to 2, not 3.
    label->setTextColor(Color4B(2, 147, 200, 255));
    EXPECT_EQ(world.backend.rasterizer->rasterized, 1); // not before it is drawn
    world.step();
    EXPECT_EQ(world.backend.rasterizer->rasterized, 2);
    // Changing the text and colour leaves the outline set earlier in the request.
    EXPECT_EQ(label->getRequest().outlineWidth, 5);
    EXPECT_EQ(label->getRequest().text, "LEVEL 2");
    ASSERT_FALSE(world.backend.recorder.draws.empty());
}

TEST(Label, WithoutARasterizerEstimatesAndDrawsNothing) {
    World world;
    // No rasterizer is installed in this World. The estimate is 5 * 0.6 * 20 = 60 wide and 1.25 *
    // 20 = 25 high.
    Ref<Label> one = Label::createWithTTF("12345", "font.ttf", 20);
    EXPECT_FLOAT_EQ(one->getContentSize().width, 60);  // 0.6 em per character
    EXPECT_FLOAT_EQ(one->getContentSize().height, 25); // 1.25 em per line
    // The width of 50 limits the lines and the 0 leaves the height to the text. The reported width
    // is that of the box, not of the longest line.
    Ref<Label> wrapped = Label::createWithTTF("aaaaaaaaaa\nb", "font.ttf", 20, Size(50, 0), TextHAlignment::Center);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 25 * 4); // 120 units wrap into 3 lines, plus "b"
    world.scene->addChild(one);
    world.step();
    EXPECT_TRUE(world.backend.recorder.draws.empty());
}

TEST(LabelBMFont, LaysOutGlyphsFromTheFontFile) {
    const char* fnt = "info face=\"digits\" size=32\n"
                      "common lineHeight=40 base=30 scaleW=128 scaleH=64\n"
                      "page id=0 file=\"digits.png\"\n"
                      "char id=49 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22\n"
                      "char id=50 x=20 y=0 width=24 height=30 xoffset=0 yoffset=4 xadvance=26\n"
                      "kerning first=49 second=50 amount=-2\n";
    std::string error;
    // The page name is resolved against the folder of the font path, so "digits.png" becomes
    // "fonts/digits.png".
    auto font = parseBMFont(fnt, "fonts/counter.fnt", &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->pagePath, "fonts/digits.png");
    EXPECT_EQ(font->glyphs.at(50).xAdvance, 26);

    namespace fs = std::filesystem;
    restest::TempFolder folder("glacey_res_bmfont");
    const fs::path root = folder.path;
    fs::create_directories(root / "fonts");
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // label loads it.
    std::ofstream(root / "fonts" / "counter.fnt") << fnt;
    World world;
    world.backend.setResourceRoot(root.string());
    // Keyed by the full path, because the backend puts the resource root in front of the page path
    // before looking it up.
    world.backend.images[(root / "fonts" / "digits.png").string()] = {128, 64};
    Ref<LabelBMFont> label = LabelBMFont::create("12\n1", "fonts/counter.fnt");
    ASSERT_TRUE(label);
    // The widest line counts: the second holds only a "1" and is 22 wide. The height is 2 * 40.
    EXPECT_EQ(label->getContentSize(), Size(46, 80)); // 22 - 2 + 26 wide, two lines
    // With the anchor at the bottom-left, the vertices equal positions inside the label.
    label->setAnchorPoint(Vec2(0, 0));
    world.scene->addChild(label);
    world.step();
    ASSERT_EQ(world.backend.recorder.draws.size(), 3u);
    const auto& two = world.backend.recorder.draws[1].vertices; // "2" after kerning
    EXPECT_FLOAT_EQ(two[0].x, 20);
    // Offsets are measured down from the top of the line: 80 less yoffset 4 less glyph height 30
    // puts the bottom edge at 46.
    EXPECT_FLOAT_EQ(two[0].y, 80 - 4 - 30);

    // The last text has no page either, but the bad number is reported first, with its line
    // number, because it is met while reading.
    const std::pair<const char*, const char*> bad[] = {
        {"common lineHeight=40\n", "no page image"},
        {"page id=0 file=\"a.png\"\n", "no positive lineHeight"},
        {"common lineHeight=x\n", ":1: bad number"},
    };
    for (const auto& [text, expect] : bad) {
        EXPECT_FALSE(parseBMFont(text, "f.fnt", &error));
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
}
