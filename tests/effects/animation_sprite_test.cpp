// The sheet reader and the frame player: parsing, caching, frame attributes,
// timing and repeats on a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "effects/animation_sprite.hpp"
#include "effects/my_xml_delegator.hpp"
#include "effects_world.hpp"

namespace {

struct PlayerTest : ::testing::Test {
    EffectsWorld world;
    eng::Ref<AnimationSprite> sprite;
    eng::Ref<eng::Node> parent;
    int doneCalls = 0;
    eng::Node* doneSender = nullptr;

    void SetUp() override {
        MyXMLDelegator::clearCache();
        parent = eng::Node::create();
        world.scene()->addChild(parent);
        sprite = AnimationSprite::create();
        parent->addChild(sprite);
        sprite->setInitInfo(EffectsWorld::animFolder(), "sheet.xml", "animations.xml");
    }
    void play(float secondsPerFrame, bool loop, int repeats) {
        sprite->runCustomAction("anim", loop, [this](eng::Node* s) { ++doneCalls; doneSender = s; },
                                secondsPerFrame, true, repeats);
    }
};

TEST_F(PlayerTest, ReaderBuildsNestedDictionariesAndCachesFiles) {
    const std::string folder = EffectsWorld::animFolder() + "/";
    auto anims = MyXMLDelegator::getData((folder + "animations.xml").c_str());
    XmlDict* anim = anims->dict("anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->text("frameCount"), "10");
    XmlDict* head = anim->dict("head");
    ASSERT_NE(head, nullptr);
    // Frames are keyed by their last attribute's value.
    ASSERT_NE(head->dict("0"), nullptr);
    EXPECT_EQ(head->dict("0")->text("rotation"), "45");
    // The Frame without attributes is dropped: arm has frames 0, 2, 4, 6, 8 only.
    XmlDict* arm = anim->dict("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->size(), 1u + 5u);  // "name" plus five frames

    auto sheet = MyXMLDelegator::getData((folder + "sheet.xml").c_str());
    ASSERT_NE(sheet->dict("head"), nullptr);
    EXPECT_EQ(sheet->dict("head")->text("path"), "head.png");

    // SetUp loaded both files once; later loads come from the cache.
    const int parsed = MyXMLDelegator::parseCount();
    auto second = AnimationSprite::create();
    second->setInitInfo(EffectsWorld::animFolder(), "sheet.xml", "animations.xml");
    EXPECT_EQ(MyXMLDelegator::parseCount(), parsed);
    EXPECT_EQ(second->m_dicAnims.get(), sprite->m_dicAnims.get());
}

TEST_F(PlayerTest, MalformedOrMissingFilesGiveAnEmptyPlayer) {
    auto broken = AnimationSprite::create();
    broken->setInitInfo(world.root() + "/nowhere", "sheet.xml", "animations.xml");
    EXPECT_TRUE(broken->m_dicParts.empty());
    broken->runCustomAction("anim", false, nullptr, 0.05f, true, 1);
    EXPECT_FALSE(broken->isPlaying());

    // Cut off in the middle, and a Part outside any Animation.
    const std::string folder = world.root() + "/bad";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/cut.xml") << "<Animations><Animation name='a' frameCount='2'><Part name='p'>";
    std::ofstream(folder + "/stray.xml") << "<Animations><Part name='p'><Frame x='1' index='0'/></Part></Animations>";
    EXPECT_TRUE(MyXMLDelegator::getData((folder + "/cut.xml").c_str())->empty());
    EXPECT_TRUE(MyXMLDelegator::getData((folder + "/stray.xml").c_str())->empty());
    auto cut = AnimationSprite::create();
    cut->setInitInfo(folder, "cut.xml", "cut.xml");
    cut->runCustomAction("anim", false, nullptr, 0.05f, true, 1);
    EXPECT_FALSE(cut->isPlaying());
}

TEST_F(PlayerTest, SheetPartsGetBaseScaleAnchorAndDrawingOrder) {
    eng::Sprite* head = sprite->getPart("head");
    eng::Sprite* arm = sprite->getPart("arm");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(head->getScaleX(), 2.0f);  // 40 units over a 20-pixel image
    EXPECT_FLOAT_EQ(head->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().y, 1.0f);  // pivot on the top edge
    EXPECT_FLOAT_EQ(arm->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(head->getLocalZOrder(), 2);
    EXPECT_EQ(arm->getLocalZOrder(), 1);
}

TEST_F(PlayerTest, FrameAttributesApplyAndMissingFramesHide) {
    play(100.0f, true, 1);  // the timer never fires; frames are stepped by hand
    eng::Sprite* head = sprite->getPart("head");
    eng::Sprite* arm = sprite->getPart("arm");
    // Frame 0: every attribute.
    EXPECT_FLOAT_EQ(head->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(head->getPositionY(), 70.0f);  // y axis points down from 100
    EXPECT_FLOAT_EQ(head->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(head->getScaleY(), 0.5f);
    EXPECT_EQ(head->getOpacity(), 127);
    EXPECT_FLOAT_EQ(head->getRotation(), 45.0f);
    EXPECT_TRUE(arm->isVisible());

    sprite->onTick(0);  // frame 1: only "x"
    EXPECT_FLOAT_EQ(head->getPositionX(), 7.0f);
    EXPECT_FLOAT_EQ(head->getPositionY(), 70.0f);
    EXPECT_FLOAT_EQ(head->getScaleX(), 2.0f);  // back to the base scale
    EXPECT_FLOAT_EQ(head->getScaleY(), 1.0f);
    EXPECT_EQ(head->getOpacity(), 127);
    EXPECT_FLOAT_EQ(head->getRotation(), 45.0f);
    EXPECT_FALSE(arm->isVisible());  // no arm frame 1

    sprite->onTick(0);  // frame 2: "y" 20
    EXPECT_FLOAT_EQ(head->getPositionY(), 80.0f);
    EXPECT_TRUE(arm->isVisible());
}

TEST_F(PlayerTest, OnePlayShowsTenFramesAtTheirTimesThenEndsOnTheParent) {
    play(0.05f, false, 1);
    EXPECT_EQ(sprite->getFrame(), 1);  // frame 0 shown at once
    EXPECT_TRUE(sprite->isVisible());
    // Frame k shows at k * 0.05 s: three frames of 1/60 s each.
    for (int k = 1; k <= 8; ++k) {
        world.run(0.05f);
        EXPECT_EQ(sprite->getFrame(), k + 1) << "after " << k * 0.05f << " s";
    }
    EXPECT_EQ(doneCalls, 0);
    world.run(0.05f);  // 0.45 s: frame 9, the tenth tick ends the play
    world.frame();
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(doneSender, sprite.get());
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->isPlaying());
    world.run(1.0f);
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(PlayerTest, RepeatsRunTheFramesAgainAndLoopsNeverEnd) {
    play(0.05f, false, 3);
    world.run(1.40f);
    EXPECT_EQ(doneCalls, 0);
    EXPECT_TRUE(sprite->isVisible());
    world.run(0.10f);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(sprite->isVisible());

    sprite->setVisible(true);
    play(0.05f, true, 1);
    world.run(5.0f);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_TRUE(sprite->isPlaying());
}

TEST_F(PlayerTest, ANewPlayRestartsFromFrameZero) {
    play(0.05f, false, 1);
    world.run(0.2f);
    EXPECT_GT(sprite->getFrame(), 1);
    play(0.05f, false, 1);
    EXPECT_EQ(sprite->getFrame(), 1);
    world.run(0.3f);
    EXPECT_EQ(doneCalls, 0);  // the first play's end was cancelled
}

// What a part shows, to compare.
std::string looksOf(const eng::Sprite* p) {
    return std::to_string(p->getPositionX()) + "," + std::to_string(p->getPositionY()) + " s" +
           std::to_string(p->getScaleX()) + "," + std::to_string(p->getScaleY()) + " o" +
           std::to_string(p->getOpacity()) + " r" + std::to_string(p->getRotation()) + (p->isVisible() ? "" : " hidden");
}

TEST_F(PlayerTest, PartsTickedUnseenShowTheSameOnceReadOrDrawn) {
    // Ticks within a round, past its end and past a second round.
    for (int ticks : {1, 3, 9, 10, 13, 25}) {
        SCOPED_TRACE(std::to_string(ticks) + " ticks");
        std::string seen[2];
        for (bool drawing : {true, false}) {
            world.director().setDrawing(drawing);
            sprite = AnimationSprite::create();
            parent->addChild(sprite);
            sprite->setInitInfo(EffectsWorld::animFolder(), "sheet.xml", "animations.xml");
            play(100.0f, true, 1);
            for (int k = 0; k < ticks; ++k) sprite->onTick(0);
            EXPECT_EQ(sprite->getFrame(), (ticks + 1) % 10);
            seen[drawing] = looksOf(sprite->getPart("head")) + " | " + looksOf(sprite->getPart("arm"));
        }
        EXPECT_EQ(seen[false], seen[true]);
    }
    world.director().setDrawing(true);
}

}  // namespace
