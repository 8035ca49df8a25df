/*
 * Builds small scenes, runs one frame and compares the draws the headless renderer recorded with
 * values worked out by hand. The tests add nodes under the fixture's scene and then call frame(),
 * which steps the engine and hands back the recorded list. From there they check vertex positions,
 * texture coordinates, colours, draw order and clip rectangles. Nodes have to be set up before
 * frame() is called, since the list describes the frame just run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.hpp"
#include "engine/menu.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;

class RenderTest : public EngineFixture {
protected:
    // Steps first, so nodes added just before the call are in the result. The list comes back by
    // reference to the renderer's record, so a reference kept from an earlier call should not be
    // relied on after the next one.
    const std::vector<headless::RecordedDraw>& frame() {
        step();
        return backend.headlessRenderer().lastFrame();
    }
    // The texture is built from a size and a name, so no image has to exist; tests use the name to
    // tell draws apart.
    static Ref<Sprite> sprite(const std::string& path, int w, int h) {
        return Sprite::createWithTexture(makeRef<Texture>(w, h, path));
    }
    // Texture coordinates get the tighter tolerance because they span 0 to 1: in a 100-pixel atlas
    // one pixel is just 0.01.
    static void expectCorner(const Vertex& v, float x, float y, float u, float vv) {
        EXPECT_NEAR(v.x, x, 1e-3);
        EXPECT_NEAR(v.y, y, 1e-3);
        EXPECT_NEAR(v.u, u, 1e-6);
        EXPECT_NEAR(v.v, vv, 1e-6);
    }
};

TEST_F(RenderTest, SpriteIsOneQuadInDesignUnits) {
    auto s = sprite("a.png", 100, 50);
    // The position is the sprite's centre: 200 - 100/2 = 150 and 300 - 50/2 = 275 give the
    // bottom-left corner below.
    s->setPosition(200, 300);
    scene->addChild(s);
    const auto& f = frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].texturePath, "a.png");
    ASSERT_EQ(f[0].vertices.size(), 4u);
    // Two triangles sharing the diagonal between vertices 1 and 2, both wound the same way.
    EXPECT_EQ(f[0].indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(f[0].blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Bottom-left, bottom-right, top-left, top-right; v = 0 is the image's top row.
    expectCorner(f[0].vertices[0], 150, 275, 0, 1);
    expectCorner(f[0].vertices[1], 250, 275, 1, 1);
    expectCorner(f[0].vertices[2], 150, 325, 0, 0);
    expectCorner(f[0].vertices[3], 250, 325, 1, 0);
    EXPECT_EQ(backend.headlessRenderer().texturesUsed().count("a.png"), 1u);
}

TEST_F(RenderTest, TextureRectsFlipsAndRotatedFrames) {
    Ref<Texture> tex = makeRef<Texture>(100, 100, "atlas.png");
    auto s = Sprite::createWithTexture(tex, Rect(10, 20, 30, 40));
    s->setAnchorPoint(Vec2(0, 0));
    // Flipping swaps the u values and leaves the positions alone. The rectangle covers x 10 to 40,
    // so the left edge now reads u = 0.4 and the right edge 0.1; v still runs from 0.6 at the
    // bottom to 0.2 at the top.
    s->setFlippedX(true);
    scene->addChild(s);
    // The rectangle gives the upright size, 20 x 10, which is also the content size. With the
    // rotation the atlas area is x 50 to 60 and y 0 to 20, hence u between 0.5 and 0.6 and v
    // between 0 and 0.2.
    SpriteFrame turned = SpriteFrame::create(tex, Rect(50, 0, 20, 10));
    turned.rotated = true;  // occupies 10 x 20 pixels of the atlas
    auto r = Sprite::createWithSpriteFrame(turned);
    r->setAnchorPoint(Vec2(0, 0));
    scene->addChild(r);
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    EXPECT_EQ(r->getContentSize(), Size(20, 10));
    const auto& f = frame();
    ASSERT_EQ(f.size(), 2u);
    expectCorner(f[0].vertices[0], 0, 0, 0.4f, 0.6f);
    expectCorner(f[0].vertices[3], 30, 40, 0.1f, 0.2f);
    expectCorner(f[1].vertices[2], 0, 10, 0.6f, 0.0f);   // top-left of the picture: atlas top-right
    expectCorner(f[1].vertices[1], 20, 0, 0.5f, 0.2f);   // bottom-right: atlas bottom-left
}

TEST_F(RenderTest, DrawOrderFollowsZAndHiddenOrTransparentNodesDrawNothing) {
    auto parent = sprite("parent.png", 10, 10);
    parent->addChild(sprite("above.png", 10, 10), 1);
    parent->addChild(sprite("below.png", 10, 10), -1);
    auto hidden = sprite("hidden.png", 10, 10);
    // Hiding a node takes its children with it, unlike the texture-less sprite further down, which
    // draws nothing itself but still lets its child draw.
    hidden->setVisible(false);
    hidden->addChild(sprite("hidden-child.png", 10, 10));
    parent->addChild(hidden);
    auto clear = sprite("clear.png", 10, 10);
    clear->setOpacity(0);
    parent->addChild(clear);
    auto empty = Sprite::create();
    empty->addChild(sprite("in-empty.png", 10, 10));
    parent->addChild(empty, 2);
    scene->addChild(parent);
    std::vector<std::string> order;
    for (auto& d : frame()) order.push_back(d.texturePath);
    EXPECT_EQ(order, (std::vector<std::string>{"below.png", "parent.png", "above.png", "in-empty.png"}));
}

TEST_F(RenderTest, TransformsAndCascadedOpacityReachTheVertices) {
    Ref<Node> group = Node::create();
    group->setPosition(100, 100);
    group->setScale(2.0f);
    group->setOpacity(128);
    // Without this the group's opacity would stay on the group. The child's own 255 scaled by
    // 128/255 gives alpha 128, and red stays 255 because colours are not premultiplied.
    group->setCascadeOpacityEnabled(true);
    auto s = sprite("s.png", 10, 10);
    s->setColor(Color3B(255, 0, 0));
    // The group's scale applies to the child's offset and size: locally it spans 0 to 10, so on
    // screen it runs from 100 to 100 + 2 * 10 = 120.
    s->setPosition(5, 5);
    group->addChild(s);
    scene->addChild(group);
    const auto& f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectCorner(f[0].vertices[0], 100, 100, 0, 1);
    expectCorner(f[0].vertices[3], 120, 120, 1, 0);
    EXPECT_EQ(f[0].vertices[0].color, Color4B(255, 0, 0, 128));
}

TEST_F(RenderTest, MenusPassTheirOpacityToTheItemImages) {
    Ref<Menu> menu = Menu::create();
    auto item = MenuItemSprite::create(sprite("n.png", 10, 10), sprite("s.png", 10, 10), nullptr, nullptr);
    menu->addChild(item);
    scene->addChild(menu);
    // No cascade flag is set here: the menu passes opacity down by itself, through the item to its
    // image. Only the normal image is drawn, as the item is not selected.
    menu->setOpacity(51);
    const auto& f = frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].texturePath, "n.png");
    EXPECT_EQ(f[0].vertices[0].color.a, 51);
    menu->setOpacity(0);
    EXPECT_TRUE(frame().empty());
}

TEST_F(RenderTest, LayerColorIsAnUntexturedFill) {
    auto l = LayerColor::create(Color4B(0, 0, 0, 150));
    scene->addChild(l);
    const auto& f = frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FALSE(f[0].textured);
    EXPECT_EQ(f[0].vertices[0].color, Color4B(0, 0, 0, 150));
    // With no size given, the fill reaches the design size, 648 x 1151.
    expectCorner(f[0].vertices[3], 648, 1151, 1, 0);
}

TEST_F(RenderTest, ClippingWrapsTheNodeAndItsChildren) {
    Ref<Node> box = Node::create();
    box->setPosition(10, 20);
    box->setContentSize(Size(100, 50));
    box->setClippingToBounds(true);
    // Centred on the box's origin, this sprite spans -150 to 150 and overflows the box, yet the
    // clip must stay the box's own rectangle, moved by its position.
    box->addChild(sprite("inside.png", 300, 300));
    scene->addChild(box);
    scene->addChild(sprite("outside.png", 10, 10));
    const auto& f = frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(f[0].clipped);
    EXPECT_EQ(f[0].clip, Rect(10, 20, 100, 50));
    // The sibling comes after the box, so the clip has to end with the box's subtree.
    EXPECT_FALSE(f[1].clipped);
    EXPECT_EQ(backend.headlessRenderer().clipErrors(), 0u);
}

}  // namespace
}  // namespace eng
