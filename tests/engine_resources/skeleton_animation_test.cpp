/*
 * Runs skeleton and armature nodes through real director frames and checks their poses, events and
 * draws. SetUp writes a small skeleton and its atlas into a temporary folder, points the backend's
 * resource root there and registers the page image by size alone. A test then creates a node by
 * relative path, adds it to the world's scene when time has to pass, and calls step, which moves
 * the clock by 1/60 s a frame. Expected poses are the setup value plus the keyed offset.
 */
#include "temp_folder.hpp"
#include "test_backend.hpp"

#include "engine/armature.hpp"
#include "engine/skeleton_animation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;
using restest::World;

namespace {

namespace fs = std::filesystem;

// Both clips key only the y of body. Jump ends on 0 and normal starts on 0, so the change from one
// to the other does not move the bone.
const char* kSkeleton = R"({
  "format": "glacey-skeleton", "version": 1,
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "y": 10} ],
  "slots": [ {"name": "body", "bone": "body", "attachment": "body"} ],
  "animations": {
    "normal": { "duration": 1.0, "bones": { "body": [ {"time": 0, "y": 0}, {"time": 1, "y": 10} ] } },
    "jump": { "duration": 0.5, "bones": { "body": [ {"time": 0, "y": 0}, {"time": 0.25, "y": 40}, {"time": 0.5, "y": 0} ] } }
  }
})";

// Member order matters: root is initialised from folder, and world, declared last, is destroyed
// before folder deletes the files.
struct SkeletonTest : ::testing::Test {
    restest::TempFolder folder{"glacey_res_skeleton"};
    fs::path root = folder.path;
    World world;
    void SetUp() override {
        fs::create_directories(root / "ani");
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before a test loads it.
        std::ofstream(root / "ani" / "skeleton.json") << kSkeleton;
        std::ofstream(root / "ani" / "skeleton.atlas") << "page skeleton.png\nregion body 0 0 64 32\n";
        world.backend.setResourceRoot(root.string());
        // The atlas names its page relative to its own folder, so the image is registered under
        // the full path; decodeImage looks for that exact string.
        world.backend.images[(root / "ani" / "skeleton.png").string()] = {128, 64};
    }
};

} // namespace

TEST_F(SkeletonTest, PlaysKeyframesAndReportsCompletion) {
    Ref<SkeletonAnimation> mascot = SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas", 1);
    ASSERT_TRUE(mascot);
    std::vector<std::string> completed;
    // The locals are captured by reference and world outlives them, so the world may be stepped
    // only inside this test body.
    mascot->setCompleteListener([&](int track, const std::string& name, int) {
        completed.push_back(name);
        if (name == "jump") mascot->setAnimation(track, "normal", true); // as the game's mascot does
    });
    world.scene->addChild(mascot);
    ASSERT_TRUE(mascot->setAnimation(0, "jump", false));
    // An unknown name returns false and must leave jump on the track, which the next check
    // confirms.
    EXPECT_FALSE(mascot->setAnimation(0, "dance", false));
    EXPECT_EQ(mascot->getCurrentAnimation(0), "jump");

    world.step(15); // 0.25 s: the top of the jump
    // Setup y 10 plus the key of 40 at 0.25 s. The parent root sits at 0, so the position in node
    // space is 50 too.
    EXPECT_NEAR(mascot->getBonePose("body").y, 50, 1e-3);
    EXPECT_NEAR(mascot->getBoneToNodeTransform("body").ty, 50, 1e-3);
    ASSERT_FALSE(world.backend.recorder.draws.empty());
    EXPECT_TRUE(completed.empty());

    // 15 + 16 = 31 frames, about 0.517 s; the spare frame keeps rounding in the summed steps from
    // deciding the result. The listener sets normal while the end of jump is being reported, so
    // the track must accept a new animation from inside the callback.
    world.step(16); // past 0.5 s
    EXPECT_EQ(completed, std::vector<std::string>{"jump"});
    EXPECT_EQ(mascot->getCurrentAnimation(0), "normal");

    // 130 frames are about 2.17 s, so the ends at 1 s and 2 s are reported and the third is not
    // yet reached.
    world.step(130); // two passes of the 1 s loop
    EXPECT_EQ(completed, (std::vector<std::string>{"jump", "normal", "normal"}));
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAOneShot) {
    Ref<SkeletonAnimation> s = SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas");
    ASSERT_TRUE(s);
    world.scene->addChild(s);
    s->setAnimation(0, "jump", false);
    s->addAnimation(0, "normal", true);
    world.step(31);
    EXPECT_EQ(s->getCurrentAnimation(0), "normal");
    // About 0.517 s have run in total, so a time below 0.1 shows that the queued clip began its
    // own clock instead of carrying on jump's.
    EXPECT_LT(s->getTrackTime(0), 0.1f);
}

TEST_F(SkeletonTest, LaterTracksOverrideOnlyTheChannelsTheyKey) {
    std::ofstream(root / "ani" / "layers.json") << R"({
      "format": "glacey-skeleton", "version": 1,
      "bones": [ {"name": "body", "x": 5, "y": 10} ],
      "animations": {
        "bob": { "duration": 1, "bones": { "body": [ {"time": 0, "x": 1, "y": 100} ] } },
        "lean": { "duration": 1, "bones": { "body": [ {"time": 0, "rotation": 30, "y": 200} ] } }
      }
    })";
    Ref<SkeletonAnimation> s = SkeletonAnimation::createWithFile("ani/layers.json", "ani/skeleton.atlas");
    ASSERT_TRUE(s);
    // Track 1 is filled before track 0, so the track number has to decide which wins, not the
    // order of the calls. The node is not in a scene: a pose can be read without any frame having
    // run.
    s->setAnimation(1, "lean", true);
    s->setAnimation(0, "bob", true);
    // Expected x is 5 + 1, as lean has no x key. Expected y is 10 + 200: the offsets of two tracks
    // are not summed, which would give 310.
    const BoneTransform pose = s->getBonePose("body");
    EXPECT_FLOAT_EQ(pose.x, 6);        // from track 0 only
    EXPECT_FLOAT_EQ(pose.y, 210);      // track 1 wins
    EXPECT_FLOAT_EQ(pose.rotation, 30);
    s->clearTrack(1);
    EXPECT_FLOAT_EQ(s->getBonePose("body").y, 110);
    s->clearTracks();
    EXPECT_FLOAT_EQ(s->getBonePose("body").y, 10); // the setup pose
}

TEST_F(SkeletonTest, MissingOrBrokenFilesGiveNull) {
    EXPECT_FALSE(SkeletonAnimation::createWithFile("ani/none.json", "ani/skeleton.atlas"));
    // The atlas itself is well formed but has no region called body.
    std::ofstream(root / "ani" / "bad.atlas") << "page skeleton.png\nregion other 0 0 8 8\n";
    EXPECT_FALSE(SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/bad.atlas")); // slot's region missing
}

TEST_F(SkeletonTest, ArmatureMovementEvents) {
    fs::create_directories(root / "arm");
    std::ofstream(root / "arm" / "penguin.ExportJson") << R"({
      "format": "glacey-armature", "version": 1, "name": "penguin",
      "bones": [ {"name": "body", "image": "body.png"}, {"name": "wing", "parent": "body", "x": 30, "image": "wing.png", "z": -1} ],
      "movements": {
        "stand": { "duration": 0.5, "loop": true, "bones": { "wing": [ {"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 90} ] } },
        "fall": { "duration": 0.25 }
      }
    })";
    world.backend.images[(root / "arm" / "body.png").string()] = {40, 40};
    world.backend.images[(root / "arm" / "wing.png").string()] = {10, 20};
    // The manager is a single shared instance, so what is added here would stay for later tests in
    // the process without the clear at the end. Armatures are created by the name inside the file,
    // not by its path.
    auto& store = ArmatureDataManager::getInstance();
    ASSERT_TRUE(store.addArmatureFileInfo("arm/penguin.ExportJson"));
    EXPECT_FALSE(store.addArmatureFileInfo("arm/none.ExportJson"));
    EXPECT_FALSE(Armature::create("walrus"));

    Ref<Armature> a = Armature::create("penguin");
    ASSERT_TRUE(a);
    std::vector<std::pair<MovementEventType, std::string>> events;
    a->getAnimation().setMovementEventCallFunc(
        [&](Armature*, MovementEventType t, const std::string& id) { events.push_back({t, id}); });
    world.scene->addChild(a);
    ASSERT_TRUE(a->getAnimation().play("stand"));
    world.step(15);
    // 0.25 s is half of the 0.5 s clip, hence half of 90.
    EXPECT_NEAR(a->getBonePose("wing").rotation, 45, 1e-3);
    // 61 frames in all, about 1.017 s, which passes the ends at 0.5 s and 1.0 s.
    world.step(46); // just past two passes
    ASSERT_TRUE(a->getAnimation().play("fall", 0));
    // 20 frames, about 0.33 s, outlast the 0.25 s of fall. It ends with Complete, where the
    // looping stand gave LoopComplete.
    world.step(20);
    using E = MovementEventType;
    const std::vector<std::pair<E, std::string>> expected = {
        {E::Start, "stand"}, {E::LoopComplete, "stand"}, {E::LoopComplete, "stand"}, {E::Start, "fall"}, {E::Complete, "fall"}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(a->getAnimation().isPlaying());
    // The wing (z -1) is drawn before the body.
    ASSERT_EQ(world.backend.recorder.draws.size(), 2u);
    // The recorder empties its list at each beginFrame, so these two draws are one frame's; the
    // texture 10 wide is wing.png.
    EXPECT_EQ(world.backend.recorder.draws[0].texture->getPixelsWide(), 10);
    store.clear();
}
