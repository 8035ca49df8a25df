// The one window transform of drawing and input: the design area keeps its
// aspect in any window shape, touches at the window's corners and the
// design area's corners land where they show, and the bars show the scene's
// backdrop while the scene itself stays inside the design area.
#include <gtest/gtest.h>

#include "engine/letterbox.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

const Size kDesign(648, 1151);

struct WindowCase {
    const char* name;
    Size window;
    Rect area;  // where the design area must land, window pixels, y down
};

// Tall phone, design aspect at twice the size, square, maximised wide desktop, thin strip.
const WindowCase kWindows[] = {
    {"tall", Size(466, 1000), Rect(0, 86.137346f, 466, 827.72531f)},
    {"exact double", Size(1296, 2302), Rect(0, 0, 1296, 2302)},
    {"square", Size(800, 800), Rect(174.80452f, 0, 450.39096f, 800)},
    {"maximised wide", Size(1280, 881), Rect(392.00348f, 0, 495.99305f, 881)},
    {"strip", Size(1920, 40), Rect(948.7402f, 0, 22.519548f, 40)},
};

TEST(LetterboxTest, DesignAreaKeepsItsAspectAndCornersMapBothWays) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        const Letterbox b = fitLetterbox(c.window, kDesign);
        EXPECT_NEAR(b.x, c.area.origin.x, 0.01f);
        EXPECT_NEAR(b.y, c.area.origin.y, 0.01f);
        EXPECT_NEAR(b.width, c.area.size.width, 0.01f);
        EXPECT_NEAR(b.height, c.area.size.height, 0.01f);
        EXPECT_NEAR(b.width / b.height, kDesign.width / kDesign.height, 1e-4f);

        // The design area's corners, touched in the window, are the design corners.
        const Vec2 topLeft = windowToDesign(b, kDesign, Vec2(b.x, b.y));
        const Vec2 bottomRight = windowToDesign(b, kDesign, Vec2(b.x + b.width, b.y + b.height));
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, kDesign.height, 0.05f);
        EXPECT_NEAR(bottomRight.x, kDesign.width, 0.05f);
        EXPECT_NEAR(bottomRight.y, 0, 0.05f);

        // The window's own corners fall outside the design area by exactly the bars.
        const Rect whole = windowInDesign(b, c.window, kDesign);
        const Vec2 windowTopLeft = windowToDesign(b, kDesign, Vec2(0, 0));
        const Vec2 windowBottomRight = windowToDesign(b, kDesign, Vec2(c.window.width, c.window.height));
        EXPECT_NEAR(windowTopLeft.x, whole.getMinX(), 0.05f);
        EXPECT_NEAR(windowTopLeft.y, whole.getMaxY(), 0.05f);
        EXPECT_NEAR(windowBottomRight.x, whole.getMaxX(), 0.05f);
        EXPECT_NEAR(windowBottomRight.y, whole.getMinY(), 0.05f);
        EXPECT_NEAR(whole.getMidX(), kDesign.width / 2, 0.05f);
        EXPECT_NEAR(whole.getMidY(), kDesign.height / 2, 0.05f);

        // And back.
        for (Vec2 p : {Vec2(0, 0), Vec2(648, 1151), Vec2(100, 900)}) {
            const Vec2 round = windowToDesign(b, kDesign, designToWindow(b, kDesign, p));
            EXPECT_NEAR(round.x, p.x, 0.05f);
            EXPECT_NEAR(round.y, p.y, 0.05f);
        }
    }
}

TEST(LetterboxTest, EmptyWindowOrDesignGivesAUsableTransform) {
    const Letterbox none = fitLetterbox(Size(0, 0), kDesign);
    EXPECT_GT(none.scale, 0);
    const Letterbox noDesign = fitLetterbox(Size(800, 600), Size(0, 0));
    EXPECT_GT(noDesign.scale, 0);
}

class BackdropTest : public test::EngineFixture {};

TEST_F(BackdropTest, BarsShowTheBackdropAndTheSceneStaysInsideTheDesignArea) {
    auto sprite = Sprite::createWithTexture(makeRef<Texture>(64, 64, "tile.png"));
    sprite->setPosition(-100, 500);  // half outside the design area, to the left
    scene->addChild(sprite);
    scene->setBackdrop(makeRef<Texture>(320, 512, "backdrop.png"));

    // Window of the design aspect: no bars, nothing extra drawn, no clip.
    backend.setWindowSizeInPixels(Size(648, 1151));
    step();
    auto frame = backend.headlessRenderer().lastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].texturePath, "tile.png");
    EXPECT_FALSE(frame[0].clipped);

    // Maximised wide: the backdrop first, covering the whole window; the scene clipped to the design area.
    backend.setWindowSizeInPixels(Size(1280, 881));
    step();
    frame = backend.headlessRenderer().lastFrame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].texturePath, "backdrop.png");
    EXPECT_FALSE(frame[0].clipped);
    const Rect window = backend.visibleDesignRect();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : frame[0].vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_LE(minX, window.getMinX());
    EXPECT_GE(maxX, window.getMaxX());
    EXPECT_LE(minY, window.getMinY() + 0.01f);
    EXPECT_GE(maxY, window.getMaxY() - 0.01f);
    EXPECT_EQ(frame[1].texturePath, "tile.png");
    ASSERT_TRUE(frame[1].clipped);
    EXPECT_FLOAT_EQ(frame[1].clip.size.width, 648);
    EXPECT_FLOAT_EQ(frame[1].clip.size.height, 1151);
    EXPECT_EQ(backend.headlessRenderer().clipErrors(), 0u);

    // No backdrop: the bars stay empty, the scene is still clipped.
    scene->setBackdrop(nullptr);
    step();
    frame = backend.headlessRenderer().lastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].clipped);
}

}  // namespace
}  // namespace eng
