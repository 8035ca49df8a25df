/*
 * Runs particle systems frame by frame in a test world and checks how many particles live, where
 * they are drawn and when the system ends. Configs are mostly built in code and passed with a
 * fixed seed, and one test loads a definition from disk. Each system must be added to the scene
 * before the world steps, since stepping the scene is what emits, ages and draws its particles.
 * The expected counts follow from the frame time of 1/60 s, so changing a config value or a step
 * count means working them out again.
 */
#include "temp_folder.hpp"
#include "test_backend.hpp"

#include "engine/particle_system.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;
using restest::World;

namespace {

// A short burst: with no emission rate set, the rate comes out as 300 / 0.5 = 600 per second, so
// 0.1 s of emission gives about 60 particles, far below the total of 300.
ParticleConfig burst() {
    ParticleConfig c;
    c.totalParticles = 300;
    c.duration = 0.1f;
    c.life = 0.5f;
    c.lifeVar = 0.2f; // lives 0.3 .. 0.7 s
    c.speed = 150;
    c.speedVar = 100;
    c.angle = 90;
    c.angleVar = 360;
    c.startSize = 60;
    c.startSizeVar = 40;
    c.endSize = 60;
    return c;
}

// Steps one more frame, then joins the vertices of the recorded draws. Callers must count this
// extra frame in their timing.
std::vector<Vertex> drawOnce(World& world) {
    world.step();
    std::vector<Vertex> all;
    for (const auto& d : world.backend.recorder.draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
    return all;
}

} // namespace

TEST(ParticleSystem, OneShotBurstRemovesItselfWhenItsLastParticleDies) {
    for (bool autoRemove : {true, false}) {
        World world;
        Ref<ParticleSystem> p = ParticleSystem::createWithConfig(burst(), 7);
        p->setAutoRemoveOnFinish(autoRemove);
        world.scene->addChild(p);
        world.step(); // 1/60 s at 600 per second (300 particles / 0.5 s)
        EXPECT_EQ(p->getParticleCount(), 10u);
        world.step(6); // emission ends at 0.1 s
        EXPECT_FALSE(p->isActive());
        const size_t emitted = p->getParticleCount();
        // 600 per second for 0.1 s is 60 particles. The upper bound allows one more frame's worth
        // of 10, because emission stops on a frame boundary.
        EXPECT_GE(emitted, 60u);
        EXPECT_LE(emitted, 70u);
        world.step(9); // 0.27 s: nobody has lived 0.3 s yet
        EXPECT_EQ(p->getParticleCount(), emitted);
        EXPECT_EQ(p->getParent(), world.scene.get());
        // Frame 50 in total. Emission was over by frame 7, about 0.117 s, and the longest life is
        // 0.7 s, so the last particle is gone by about 0.817 s.
        world.step(34); // 0.83 s: past the longest life after the last emission
        EXPECT_EQ(p->getParticleCount(), 0u);
        // Without auto-removal the finished system stays in the scene, empty.
        EXPECT_EQ(p->getParent() == nullptr, autoRemove);
    }
}

TEST(ParticleSystem, NeverExceedsItsTotalAndKeepsEmittingWhenEndless) {
    World world;
    ParticleConfig c = burst();
    c.totalParticles = 5;
    c.duration = -1;
    // About 16 particles are due each frame, more than the total of 5, so the cap is what limits
    // the count. With a life of 0.1 s the slots are emptied and refilled many times during the 60
    // frames.
    c.emissionRate = 1000;
    c.life = 0.1f;
    c.lifeVar = 0;
    Ref<ParticleSystem> p = ParticleSystem::createWithConfig(c, 1);
    world.scene->addChild(p);
    for (int i = 0; i < 60; ++i) {
        world.step();
        EXPECT_LE(p->getParticleCount(), 5u);
    }
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 5u);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    auto run = [](uint32_t seed) {
        World world;
        Ref<ParticleSystem> p = ParticleSystem::createWithConfig(burst(), seed);
        world.scene->addChild(p);
        world.step(3);
        return drawOnce(world);
    };
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // A different vertex count already proves that the seeds differ. It also means c may be
    // shorter than a, hence the bounds check in the loop.
    bool same = true, differs = a.size() != c.size();
    for (size_t i = 0; i < a.size(); ++i) {
        same &= a[i].x == b[i].x && a[i].y == b[i].y && a[i].color == b[i].color;
        if (i < c.size()) differs |= a[i].x != c[i].x;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

TEST(ParticleSystem, FollowsGravityAndFadesToItsEndColour) {
    World world;
    ParticleConfig c;
    // One particle with no speed of its own, so gravity alone moves it. Its life of 1 s outlasts
    // the 31 frames drawn.
    c.totalParticles = 1;
    c.emissionRate = 100;
    c.duration = 1.0f / 60;
    c.life = 1;
    c.speed = 0;
    c.gravity = Vec2(0, -100);
    c.startSize = 2;
    c.startColor = Color4F(1, 1, 1, 1);
    c.endColor = Color4F(1, 1, 1, 0);
    Ref<ParticleSystem> p = ParticleSystem::createWithConfig(c, 3);
    p->setPosition(300, 600);
    world.scene->addChild(p);
    world.step(30);
    auto v = drawOnce(world); // 31 frames in; the particle was born in the first
    // One particle is drawn as four vertices.
    ASSERT_EQ(v.size(), 4u);
    const float centreY = (v[0].y + v[2].y) / 2;
    EXPECT_LT(centreY, 600 - 10); // fell about ½ g t² = 13.4 units in 0.52 s
    EXPECT_GT(centreY, 600 - 20);
    EXPECT_NEAR(v[0].color.a, 128, 8); // half its life: half faded
}

TEST(ParticleSystem, LoadsADefinitionWithItsTexture) {
    namespace fs = std::filesystem;
    restest::TempFolder folder("glacey_res_particles");
    const fs::path root = folder.path;
    fs::create_directories(root / "fx");
    std::ofstream(root / "fx" / "spark.png") << "x"; // decoded by the test backend, never read
    std::ofstream(root / "fx" / "burst.plist")
        << "<plist><dict><key>maxParticles</key><integer>20</integer><key>particleLifespan</key><real>1</real>"
           "<key>duration</key><real>-1</real><key>textureFileName</key><string>spark.png</string></dict></plist>";
    World world;
    world.backend.setResourceRoot(root.string());
    world.backend.images[(root / "fx" / "spark.png").string()] = {16, 16};
    Ref<ParticleSystem> p = ParticleSystem::create("fx/burst.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getConfig().totalParticles, 20);
    ASSERT_TRUE(p->getTexture());
    // The definition names only spark.png. The picture lies beside the plist, so the path takes on
    // the plist's folder.
    EXPECT_EQ(p->getTexture()->getPath(), "fx/spark.png");
    EXPECT_FALSE(ParticleSystem::create("fx/none.plist"));
}
