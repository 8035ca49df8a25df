// The effect manager: pools and their reuse, the break-effect table, break
// effects, row/column beam busy times and the snowfall's lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

#include "effects/animation_manager.hpp"
#include "effects/animation_sprite.hpp"
#include "app/helpers.hpp"
#include "effects_world.hpp"
#include "engine/particle_system.hpp"
#include "level/candy_catalogue.hpp"

namespace {

using eng::Vec2;

// Puts a manager into a running scene. Playing an effect takes the instance at the front of its
// pool and moves it to the back, so a test that wants to watch an instance must fetch it with
// front() before the play, or with back() after it.
struct ManagerTest : ::testing::Test {
    EffectsWorld world;
    eng::Ref<AnimationManager> manager;

    void SetUp() override {
        // A fixed seed makes the drand48 family return the same sequence on each run.
        srand48(7);
        manager = AnimationManager::create();
        ASSERT_TRUE(manager);
        // The manager has to be in the scene for its effects to advance when the world runs.
        world.scene()->addChild(manager, 100000);
    }
    AnimationSprite* front(ANIMATION_TYPE type) const { return manager->getPool(type)->front().get(); }
    AnimationSprite* back(ANIMATION_TYPE type) const { return manager->getPool(type)->back().get(); }
    // Cells are 128 units wide and high, with the centre 64 in: column 5, row 3 lies at (704,
    // 448).
    static Vec2 cellCentre(int col, int row) { return Vec2(col * 128.0f + 64, row * 128.0f + 64); }
};

TEST_F(ManagerTest, BuildsEveryPoolHiddenAndRegistersItself) {
    int total = 0;
    for (int type = 0; type < ANIMATION_TYPE_COUNT; ++type) {
        const auto* pool = manager->getPool(static_cast<ANIMATION_TYPE>(type));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(static_cast<int>(pool->size()), m_animInfos[type].nPoolSize) << "type " << type;
        for (const auto& instance : *pool) {
            EXPECT_FALSE(instance->isVisible());
            EXPECT_EQ(instance->getParent(), manager.get());
        }
        total += static_cast<int>(pool->size());
    }
    EXPECT_EQ(total, 215);
    // The child count equals the sum of the pools, so a new manager has no children besides its
    // pooled instances.
    EXPECT_EQ(manager->getChildrenCount(), 215u);
    EXPECT_EQ(g_AnimManager, manager.get());
    EXPECT_EQ(front(ANIM_ROW_COL)->getLocalZOrder(), 1000);

    // The scene and the fixture each hold a reference. Both are given up before the global pointer
    // is checked.
    manager->removeFromParent();
    manager = nullptr;
    EXPECT_EQ(g_AnimManager, nullptr);
}

// The cases sit mostly on the edges of the type ranges, where a shifted boundary would show: 9 is
// still red and 10 is yellow, 78 is still red and 79 is yellow. -1 means no effect, also for
// numbers outside the table such as -5 and 500. No manager is needed, as the lookup is static.
TEST(BreakEffectTable, MapsPieceTypesToEffects) {
    struct Case { int type; int effect; };
    const Case cases[] = {
        {0, -1},  {1, ANIM_BURST_RED}, {6, ANIM_BURST_PURPLE}, {7, ANIM_BURST_RED}, {9, ANIM_BURST_RED},
        {10, ANIM_BURST_YELLOW}, {24, ANIM_BURST_PURPLE}, {25, -1}, {30, -1}, {31, ANIM_SANDWICH},
        {35, ANIM_SANDWICH}, {36, -1}, {37, ANIM_CANDLE}, {38, ANIM_WALL}, {41, ANIM_WALL}, {42, -1},
        {43, -1}, {44, ANIM_ICE}, {45, ANIM_ICE}, {46, -1}, {48, ANIM_MASK}, {50, ANIM_MASK}, {51, -1},
        {52, ANIM_LOCK}, {57, ANIM_LOCK}, {58, -1}, {75, -1}, {76, ANIM_JEWEL_RED}, {78, ANIM_JEWEL_RED},
        {79, ANIM_JEWEL_YELLOW}, {93, ANIM_JEWEL_PURPLE}, {94, ANIM_SPLITTER}, {96, ANIM_SPLITTER},
        {97, ANIM_CHOCOLATE}, {98, ANIM_DEAD_WEIGHT}, {99, -1}, {103, -1}, {-5, -1}, {500, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimationManager::breakEffectOf(c.type), c.effect) << "type " << c.type;
}

// Ten plays bring the first instance back to the front, which means the red pool holds ten. The
// eleventh play must move that instance from cell (0, 0) to cell (3, 7) and start its animation
// over, not build a new one.
TEST_F(ManagerTest, TheEleventhRedBreakReusesTheFirstInstanceAtTheNewPlace) {
    AnimationSprite* first = front(ANIM_BURST_RED);
    for (int i = 0; i < 10; ++i) {
        manager->runCandyDestroyAnim(1, cellCentre(i, 0));
        world.run(0.1f);
    }
    EXPECT_EQ(front(ANIM_BURST_RED), first);  // taken in turn, back at the front
    EXPECT_EQ(first->getPosition(), cellCentre(0, 0));
    manager->runCandyDestroyAnim(1, cellCentre(3, 7));
    EXPECT_EQ(back(ANIM_BURST_RED), first);
    EXPECT_EQ(first->getPosition(), cellCentre(3, 7));
    EXPECT_TRUE(first->isVisible());
    // Its ring restarted from scale 0.
    EXPECT_FLOAT_EQ(first->getChildByTag(1)->getScale(), 0.0f);
}

// Each case uses a different pool, so every play starts on an instance that earlier cases left
// alone. The listed tags are a choice of children that must have an action running straight after
// the call.
TEST_F(ManagerTest, BreakEffectsAnimateTheirChildrenAndHideAfterwards) {
    struct Case { int type; ANIMATION_TYPE effect; std::vector<int> movingTags; };
    const Case cases[] = {
        {38, ANIM_WALL, {2, 3, 4, 5, 6, 7}},
        {97, ANIM_CHOCOLATE, {0, 1, 2, 3, 4, 5}},
        {52, ANIM_LOCK, {0, 1, 6, 12}},
        {3, ANIM_BURST_BLUE, {0, 1, 2, 7, 12, 16}},
        {37, ANIM_CANDLE, {1, 2}},
        {44, ANIM_ICE, {1, 12}},
    };
    for (const auto& c : cases) {
        AnimationSprite* instance = front(c.effect);
        manager->runCandyDestroyAnim(c.type, Vec2(300, 400));
        EXPECT_TRUE(instance->isVisible()) << "type " << c.type;
        EXPECT_EQ(instance->getPosition(), Vec2(300, 400));
        for (int tag : c.movingTags) {
            eng::Node* child = instance->getChildByTag(tag);
            ASSERT_NE(child, nullptr) << "type " << c.type << " tag " << tag;
            EXPECT_GT(child->getNumberOfRunningActions(), 0u) << "type " << c.type << " tag " << tag;
        }
        // The two runs bracket the moment of hiding: still visible at 1.4 s, hidden by 1.55 s.
        world.run(1.4f);
        EXPECT_TRUE(instance->isVisible()) << "type " << c.type;
        world.run(0.15f);
        EXPECT_FALSE(instance->isVisible()) << "type " << c.type;
    }
}

TEST_F(ManagerTest, WallPiecesFallAlongTheirCurve) {
    AnimationSprite* wall = front(ANIM_WALL);
    manager->runCandyDestroyAnim(39, Vec2(0, 0));
    world.run(2.0f);
    // The positions are relative to the wall instance. By 2 s each piece has dropped 1000 units
    // and faded out completely.
    for (int tag = 2; tag <= 7; ++tag) {
        eng::Node* piece = wall->getChildByTag(tag);
        EXPECT_NEAR(piece->getPositionY(), -1000.0f, 0.5f);
        EXPECT_EQ(piece->getOpacity(), 0);
    }
}

TEST_F(ManagerTest, PinatasAndTypesWithoutEffectTakeNoPooledInstance) {
    for (int type : {58, 66, 75, 25, 36, 42, 0, 103}) manager->runCandyDestroyAnim(type, Vec2(100, 100));
    for (const auto& child : manager->getChildren()) {
        // Pinata bursts are particle systems and also children of the manager, so the cast leaves
        // them out and only pooled sprites are checked.
        if (dynamic_cast<AnimationSprite*>(child.get())) {
            EXPECT_FALSE(child->isVisible());
        }
    }
}

TEST_F(ManagerTest, PinataBurstIsTintedWithItsColourAndRemovesItself) {
    // The burst is a new child, not a pooled one, so the child count shows both its arrival and
    // its removal.
    const size_t before = manager->getChildrenCount();
    manager->runCandyDestroyAnim(CANDY_PINATA_BLUE_2, Vec2(200, 300));
    ASSERT_EQ(manager->getChildrenCount(), before + 1);
    eng::ParticleSystem* burst = nullptr;
    for (const auto& child : manager->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(child.get())) burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), Vec2(200, 300));
    EXPECT_EQ(burst->getLocalZOrder(), 10);
    const eng::Color4F blue = getCandyColor(CANDY_PINATA_BLUE_2);
    EXPECT_FLOAT_EQ(burst->getConfig().startColor.r, blue.r);
    EXPECT_FLOAT_EQ(burst->getConfig().startColor.b, blue.b);
    // After this run the burst has removed itself. The raw pointer must not be used from here on.
    world.run(10.0f);
    EXPECT_EQ(manager->getChildrenCount(), before);
}

TEST_F(ManagerTest, CreationFlashIsBuiltPerCallAndRemovesItself) {
    const size_t before = manager->getChildrenCount();
    manager->runCandyCreateAnim(Vec2(64, 64));
    EXPECT_EQ(manager->getChildrenCount(), before + 1);
    // The flash is still there at 0.35 s and gone by 0.45 s.
    world.run(0.35f);
    EXPECT_EQ(manager->getChildrenCount(), before + 1);
    world.run(0.1f);
    EXPECT_EQ(manager->getChildrenCount(), before);
}

// A half that lights n glows is busy for 0.5 + (n - 1) * 0.07 s. Six glows give 0.85, four give
// 0.71 and nine give 1.06. A half with no glow gives 0.43, as in the last case, where both ends
// lie on the centre.
TEST_F(ManagerTest, RowBlastBusyTimesAndGlows) {
    struct Case {
        const char* name;
        Vec2 centre, end1, end2;
        float firstHalf, secondHalf;
        std::vector<int> lit;  // glow indices that play
    };
    const Case cases[] = {
        {"full row from column 5", cellCentre(5, 3), cellCentre(0, 3), cellCentre(10, 3), 0.85f, 0.71f,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"full column from row 0", cellCentre(4, 0), cellCentre(4, 0), cellCentre(4, 10), 0.5f, 0.5f + 8 * 0.07f,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ends at the centre", cellCentre(2, 2), cellCentre(2, 2), cellCentre(2, 2), 0.5f, 0.43f, {0}},
    };
    for (const auto& c : cases) {
        AnimationSprite* instance = front(ANIM_ROW_COL);
        // The first half takes glows 0 to a, with a the number of cells from the centre to the
        // first end. The full row has a = 640 / 128 = 5.
        const int a = static_cast<int>(c.centre.distance(c.end1) / 128);
        // The second half starts at a + 1 and stops before b. For the full row 5 + 5 + 1 = 11 is
        // capped to 10, so glows 6 to 9 play. When both ends are the centre, b is 1 and nothing
        // plays.
        const int b = std::min(10, static_cast<int>(c.centre.distance(c.end2) / 128 + a + 1));
        EXPECT_NEAR(manager->runAnimRowPart(instance, c.centre, c.end1, 0, a), c.firstHalf, 1e-4) << c.name;
        EXPECT_NEAR(manager->runAnimRowPart(instance, c.centre, c.end2, a + 1, b), c.secondHalf, 1e-4) << c.name;
        // Index 10 is included to show that the last glow stays still even in the full-length
        // cases.
        for (int i = 0; i <= 10; ++i) {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), i) != c.lit.end();
            eng::Node* glow = instance->getChildByTag(100 + i);
            EXPECT_EQ(glow->getNumberOfRunningActions() > 0, lit) << c.name << " glow " << i;
            // The actions are stopped so that the runAnimRow call below does not start on glows
            // still moving from the two direct calls.
            glow->stopAllActions();
        }
        // The whole blast reports its longer half: 0.85 for the row, 1.06 for the column.
        EXPECT_NEAR(manager->runAnimRow(c.centre, c.end1, c.end2), std::max(c.firstHalf, c.secondHalf), 1e-4)
            << c.name;
    }
}

TEST_F(ManagerTest, RowBlastGlowsFollowTheBeamOutwards) {
    AnimationSprite* instance = front(ANIM_ROW_COL);
    manager->runAnimRow(cellCentre(5, 3), cellCentre(0, 3), cellCentre(10, 3));
    EXPECT_EQ(instance->getPosition(), cellCentre(5, 3));
    // First half towards the left end, k = 0..5; second half to the right, k = 1..4.
    EXPECT_NEAR(instance->getChildByTag(105)->getPositionX(), -5 * 128.0f, 1e-3);
    // The centre cell belongs to the first half, so the second half begins one cell out, at k = 1.
    EXPECT_NEAR(instance->getChildByTag(106)->getPositionX(), 128.0f, 1e-3);
    EXPECT_NEAR(instance->getChildByTag(109)->getPositionX(), 4 * 128.0f, 1e-3);
    // Tag 209 belongs to a second set of children, numbered from 200, and is placed at the same
    // spot as glow 109.
    EXPECT_NEAR(instance->getChildByTag(209)->getPositionX(), 4 * 128.0f, 1e-3);
    // Glow 109 (k = 4) starts growing after 0.28 s.
    world.run(0.25f);
    // Glow k waits k * 0.07 s, so for k = 4 the start at 0.28 s falls between this check at 0.25 s
    // and the next one at 0.35 s.
    EXPECT_FLOAT_EQ(instance->getChildByTag(109)->getScale(), 0.0f);
    world.run(0.1f);
    EXPECT_GT(instance->getChildByTag(109)->getScale(), 0.0f);
    // The beam reaches the left end (4 cells of travel) in 0.28 s and hides.
    EXPECT_FALSE(instance->getChildByTag(0)->isVisible());
    world.run(2.7f);
    EXPECT_FALSE(instance->isVisible());
}

TEST_F(ManagerTest, SnowfallNodesLiveForTheirPasses) {
    auto screen = eng::Node::create();
    world.scene()->addChild(screen);
    manager->runAnimSnow(screen.get(), 851, 1151, false, false, 100, 0, 2);
    EXPECT_EQ(screen->getChildrenCount(), 110u);  // 100 pieces and 10 flurries
    // Piece i goes after (i mod 100) / 20 + 3 s: piece 0 at 3 s, piece 99 at 7.95 s.
    world.run(2.95f);
    EXPECT_EQ(screen->getChildrenCount(), 110u);
    world.run(0.1f);
    EXPECT_LT(screen->getChildrenCount(), 110u);
    // This brings the clock to 7.93 s. Piece 98 left at 7.90 s and piece 99 stays until 7.95 s, so
    // the margin is narrow on both sides. The flurries must be gone by now as well.
    world.run(4.88f);
    EXPECT_EQ(screen->getChildrenCount(), 1u);  // only piece 99 left
    world.run(0.1f);
    EXPECT_EQ(screen->getChildrenCount(), 0u);

    // With rings, and without repeats: nothing removes itself.
    manager->runAnimSnow(screen.get(), 100, 100, true, false, 20, 5, 0);
    // Twenty pieces bring two flurries, one for every ten as in the first call, and the five rings
    // are added on top.
    EXPECT_EQ(screen->getChildrenCount(), 20u + 2u + 5u);
    world.run(10.0f);
    EXPECT_EQ(screen->getChildrenCount(), 27u);
}

TEST_F(ManagerTest, SheetAnimationsWithoutFilesPlayNothing) {
    // The test root has no sheet files: the instances are empty and stay hidden.
    manager->runCustAnimation(ANIM_HAMMER, Vec2(200, 200));
    world.run(1.0f);
    manager->runCustAnimation(ANIM_ROW_COL, Vec2(200, 200));  // not a sheet type
    // Nothing about the instances is asserted here. The test passes when both calls return
    // normally.
    SUCCEED();
}

}  // namespace

#include "app/game_app.hpp"
#include "app/sound_ids.hpp"
#include "engine/recording_audio_engine.hpp"

namespace {

// Each case plays one effect and looks at the recorded playEffect calls. A null sound means that
// the effect must be silent. The hammer and bomb sounds are expected although the test root has no
// sheets for them, so the sound does not depend on the animation being playable.
TEST_F(ManagerTest, SoundsOfTheEffects) {
    eng::RecordingAudioEngine audio;  // outlives the app, which stops it on the way out
    GameApp app;
    app.soundInit(audio);
    app.setEffEnable(true);
    struct Case { const char* name; std::function<void()> play; const char* sound; };
    const Case cases[] = {
        {"hammer", [&] { manager->runCustAnimation(ANIM_HAMMER, Vec2(64, 64)); }, g_strEffectFiles[EFF_HAMMER]},
        {"bomb", [&] { manager->runCustAnimation(ANIM_BOMB, Vec2(64, 64)); }, g_strEffectFiles[EFF_BOMB_EXPLOSION]},
        {"weapon", [&] { manager->runCustAnimation(ANIM_WEAPON_ON_MONSTER, Vec2(64, 64)); }, nullptr},
        {"chocolate", [&] { manager->runCandyDestroyAnim(97, Vec2(64, 64)); }, g_strEffectFiles[EFF_ROCK]},
        {"jewel block", [&] { manager->runCandyDestroyAnim(80, Vec2(64, 64)); }, g_strEffectFiles[EFF_ROCK]},
        {"lock", [&] { manager->runCandyDestroyAnim(52, Vec2(64, 64)); }, nullptr},
        {"wall", [&] { manager->runCandyDestroyAnim(38, Vec2(64, 64)); }, nullptr},
        {"candy", [&] { manager->runCandyDestroyAnim(2, Vec2(64, 64)); }, nullptr},
    };
    for (const auto& c : cases) {
        // The recording is emptied before each case, otherwise the count of one below would
        // include the sounds of earlier cases.
        audio.clear();
        c.play();
        const auto played = audio.callsNamed("playEffect");
        if (!c.sound) {
            EXPECT_TRUE(played.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << c.name;
        // The recorded path may have a folder in front of the table's file name, so it is searched
        // for the name and not compared whole.
        EXPECT_NE(played[0].path.find(c.sound), std::string::npos) << c.name << ": " << played[0].path;
    }
}

// The real bomb sheet at 0.01 s per frame. The engine's timers fire at most
// once per drawn frame, so its 50 frames take 50 drawn frames (0.82 s).
TEST(SheetAnimation, RealBombSheetPlaysOnceAtItsFrameRate) {
    EffectsWorld world;
    auto bomb = AnimationSprite::create();
    world.scene()->addChild(bomb);
    // The sheet comes from the real resource folder, not from the test root used by the other
    // tests.
    bomb->setInitInfo(std::string(GLACEY_RES_DIR) + "/Glacey_res/pic/effect/bomb", "sheets6.xml", "animations6.xml");
    // With no parts loaded the player would not start, and the checks below would fail without
    // pointing to the cause.
    ASSERT_FALSE(bomb->m_dicParts.empty());
    int ended = 0;
    bomb->runCustomAction("anim", false, [&](eng::Node*) { ++ended; }, 0.01f, true, 1);
    EXPECT_EQ(bomb->m_nFrameCount, 50);
    // At 1/60 s per drawn frame, 0.8 s is 48 frames, two short of the 50 needed. The further 0.05
    // s makes 51, so the end falls between the two checks.
    world.run(0.8f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(bomb->isVisible());
    world.run(0.05f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(bomb->isVisible());
}

}  // namespace

#include "board/game_board.hpp"

namespace {

// The halves ask the live board for their busy time; the longer one holds.
TEST_F(ManagerTest, RowBlastKeepsTheLiveBoardBusy) {
    // The blast finds the board through GameBoard::g_this, so this reference has to stay alive
    // during the call.
    auto board = GameBoard::create();
    ASSERT_EQ(GameBoard::g_this, board.get());
    board->m_dDelay = 0;
    manager->runAnimRow(cellCentre(5, 3), cellCentre(0, 3), cellCentre(10, 3));
    // The second half asks for only 0.71 s, and that must not shorten the 0.85 s asked for by the
    // first.
    EXPECT_NEAR(board->m_dDelay, 0.85, 1e-4);
    EXPECT_TRUE(board->m_bBusy);
}

}  // namespace
