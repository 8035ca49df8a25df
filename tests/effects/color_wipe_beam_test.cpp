// The colour wipe's beam: reaches its target after 0.7 s, lands (calls back)
// after 1.2 s, leaves short-lived puffs and removes itself.
#include <gtest/gtest.h>

#include "effects/color_wipe_beam.hpp"
#include "effects/smoke.hpp"
#include "effects_world.hpp"

namespace {

using eng::Vec2;

// The two targets are 128 and 1280 units away (8 and 6 cells make a diagonal of 10), yet both
// share the same times. The beam's speed therefore depends on the distance, not its duration.
TEST(ColorWipeBeam, TravelsLandsAndCleansUp) {
    struct Case { const char* name; Vec2 to; };
    const Case cases[] = {{"short", Vec2(228, 100)}, {"long", Vec2(100 + 128 * 8, 100 + 128 * 6)}};
    for (const auto& c : cases) {
        EffectsWorld world;
        auto board = eng::Node::create();
        world.scene()->addChild(board);
        int landed = 0;
        const float landing = runColorWipeBeam(board.get(), Vec2(100, 100), c.to, [&] { ++landed; });
        EXPECT_FLOAT_EQ(landing, 1.2f) << c.name;
        ASSERT_EQ(board->getChildrenCount(), 1u);
        // The puffs join the board later as siblings, so the beam is fetched while it is the only
        // child. This raw pointer is valid only until the beam removes itself.
        eng::Node* beam = board->getChildren().front().get();
        EXPECT_EQ(beam->getLocalZOrder(), 112);

        world.run(0.7f);
        EXPECT_NEAR(beam->getPositionX(), c.to.x, 0.01f) << c.name;
        EXPECT_NEAR(beam->getPositionY(), c.to.y, 0.01f) << c.name;
        EXPECT_GT(board->getChildrenCount(), 1u) << c.name << ": puffs along the way";
        // The clock is at 1.15 s here and at 1.25 s after the next run, on either side of the
        // landing at 1.2 s.
        world.run(0.45f);
        EXPECT_EQ(landed, 0) << c.name;
        world.run(0.1f);
        EXPECT_EQ(landed, 1) << c.name;
        // The beam is gone and no puff outlives its 0.5 s.
        world.run(0.6f);
        EXPECT_EQ(board->getChildrenCount(), 0u) << c.name;
    }
}

TEST(SmokeTrail, PuffsEveryFifteenHundredthsUntilEnded) {
    EffectsWorld world;
    auto board = eng::Node::create();
    world.scene()->addChild(board);
    auto smoke = Smoke::create();
    smoke->setInitInfo("Glacey_res/pic/effect/row_col_effect_piece.png");
    EXPECT_EQ(smoke->getContentSize().width, 32.0f);
    board->addChild(smoke);
    smoke->smokeStart();
    world.run(0.46f);  // puffs at 0.15, 0.30, 0.45
    // Puffs are added to the emitter's parent, so the count is the emitter plus three.
    EXPECT_EQ(board->getChildrenCount(), 1u + 3u);
    for (const auto& child : board->getChildren()) {
        if (child.get() == smoke.get()) continue;
        EXPECT_EQ(child->getLocalZOrder(), 10000);
        EXPECT_LE(std::abs(child->getPositionX()), 30.0f);
    }
    smoke->smokeEnd();
    // Puffs live 0.5 s, so 0.6 s clears the old ones. A trail that was still running would have
    // left new puffs behind.
    world.run(0.6f);
    EXPECT_EQ(board->getChildrenCount(), 1u);
    smoke->selfRemove();
    EXPECT_EQ(board->getChildrenCount(), 0u);
}

}  // namespace
