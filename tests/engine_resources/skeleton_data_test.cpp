/*
 * Checks the skeleton and atlas text parsers and the sampling of bone keyframes, with no backend
 * or scene. The parsers take the text, a path used in messages and an error string; success gives
 * data in which bones and slots refer to each other by index, failure gives a false result and a
 * message. sampleBone then combines a bone's setup pose with its keys at a given time. The failure
 * tables compare only part of each message, enough to pin the file, the place or the reason.
 */
#include "engine/skeleton_data.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Several gaps here are on purpose: jump has no duration, the last body key leaves out scaleX, and
// each bone leaves some channels unkeyed. The tests below depend on how these are filled in.
const char* kSkeleton = R"({
  "format": "glacey-skeleton", "version": 1,
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 40, "scaleX": 2},
    {"name": "head", "parent": "body", "y": 70, "rotation": 10}
  ],
  "slots": [ {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head", "y": 10} ],
  "animations": {
    "jump": {
      "bones": {
        "body": [ {"time": 0, "y": 0, "scaleX": 1}, {"time": 0.5, "y": 30, "scaleX": 0.5}, {"time": 1.0, "y": 0} ],
        "head": [ {"time": 0, "rotation": 0, "curve": "stepped"}, {"time": 0.4, "rotation": 20} ]
      },
      "slots": { "head": [ {"time": 0.0, "attachment": "head"}, {"time": 0.8, "attachment": null} ] }
    }
  }
})";

} // namespace

TEST(SkeletonData, ParsesBonesSlotsAndAnimations) {
    std::string error;
    auto data = parseSkeletonJson(kSkeleton, "ani/skeleton.json", &error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->bones.size(), 3u);
    // Names become positions in the bones array: head is bone 2, and its parent body is bone 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->slots[1].bone, 2);
    const AnimationData* jump = data->findAnimation("jump");
    ASSERT_TRUE(jump);
    EXPECT_FLOAT_EQ(jump->duration, 1.0f); // last key time
    // Slot tracks are stored under the slot's index, 1 for head; the last key is the one at 0.8 s
    // with a null attachment.
    EXPECT_EQ(jump->slots.at(1).back().attachment, "");
}

TEST(SkeletonData, KeyframesInterpolatePerChannel) {
    std::string error;
    auto data = parseSkeletonJson(kSkeleton, "s.json", &error);
    ASSERT_TRUE(data) << error;
    const AnimationData& jump = *data->findAnimation("jump");
    const BoneData& body = data->bones[1];
    const BoneData& head = data->bones[2];
    // One row is a time and the values expected there. At 0.25 s body is halfway between its first
    // two keys: y is 40 + 15 = 55 and scaleX is 2 × 0.75 = 1.5. At 0.75 s y is halfway back down,
    // 55 again, while scaleX stays at 2 × 0.5 = 1. The time 2.0 lies past the last key and gives
    // that key's values, so sampling clamps and leaves looping to the caller.
    struct Case {
        float t, bodyY, bodyScaleX, headRotation;
    };
    // body y: setup 40 + key; scaleX: setup 2 × key (holds the last key after 0.5);
    // head rotation: setup 10 + stepped key 0 until 0.4, then 20.
    const Case cases[] = {
        {0.0f, 40, 2, 10}, {0.25f, 55, 1.5f, 10}, {0.5f, 70, 1, 30}, {0.75f, 55, 1, 30}, {2.0f, 40, 1, 30},
    };
    for (const auto& c : cases) {
        // Key lists are looked up by the same index as the bones, so 1 is body and 2 is head.
        BoneTransform b = sampleBone(body, &jump.bones.at(1), c.t);
        BoneTransform h = sampleBone(head, &jump.bones.at(2), c.t);
        EXPECT_NEAR(b.y, c.bodyY, 1e-4) << c.t;
        EXPECT_NEAR(b.scaleX, c.bodyScaleX, 1e-4) << c.t;
        EXPECT_NEAR(b.rotation, 0, 1e-4) << c.t;     // not keyed: setup pose
        EXPECT_NEAR(h.rotation, c.headRotation, 1e-4) << c.t;
        // The result is local to the parent: head keeps its own 70 although body moves and scales.
        // The 10 in the head slot belongs to the slot and does not enter here.
        EXPECT_NEAR(h.y, 70, 1e-4) << c.t;
    }
}

TEST(SkeletonData, AtlasRegionsAndErrors) {
    std::string error;
    // The first line is a comment and gives no record. The page name is joined to the folder of
    // the atlas path, so skeleton.png becomes ani/skeleton.png.
    auto atlas = parseSkeletonAtlas("# mascot\npage skeleton.png\nregion body 0 0 120 140\nregion head 120 0 100 90\n",
                                    "ani/skeleton.atlas", &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_TRUE(atlas->find("head"));
    EXPECT_EQ(atlas->find("head")->page, "ani/skeleton.png");
    EXPECT_EQ(atlas->find("head")->x, 120);

    // Line numbers in messages count from 1. The rows cover a region with no page to belong to, a
    // width of zero, too few numbers, and an unknown keyword.
    const std::pair<const char*, const char*> bad[] = {
        {"region a 0 0 1 1\n", "ani/a.atlas:1: region \"a\" before any page"},
        {"page p.png\nregion a 0 0 0 1\n", "ani/a.atlas:2: region \"a\" has a bad rectangle"},
        {"page p.png\nregion a 0 0\n", "ani/a.atlas:2: expected"},
        {"page p.png\nbogus\n", "unknown record"},
    };
    // All rows share one error string, so a parser that failed without writing to it would leave
    // the previous row's message and miss, for example, the bad rectangle text.
    for (const auto& [text, expect] : bad) {
        EXPECT_FALSE(parseSkeletonAtlas(text, "ani/a.atlas", &error)) << text;
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
}

TEST(SkeletonData, MalformedSkeletonsNameTheProblem) {
    // Messages give the path to the faulty value. A parent must stand earlier in the array, which
    // also rules out cycles. A number in quotes is not converted, and key times may not go
    // backwards: 1 then 0.5 is reported at index 1. An unknown bone is an error even when its key
    // list is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "s.json: invalid JSON"},
        {R"({"format": "other", "version": 1})", "s.json: format: expected \"glacey-skeleton\""},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": []})", "bones: expected a non-empty array"},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a", "parent": "b"}]})",
         "bones[0].parent: \"b\" is not an earlier bone"},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a", "x": "1"}]})", "bones[0].x: expected a number"},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a"}],
             "animations": {"run": {"bones": {"a": [{"time": 1, "x": 1}, {"time": 0.5, "x": 2}]}}}})",
         "animations.run.bones.a[1].time: keys are not sorted"},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a"}],
             "animations": {"run": {"bones": {"zz": []}}}})",
         "unknown bone \"zz\""},
        {R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a"}], "slots": [{"bone": "q"}]})",
         "slots[0].bone: unknown bone"},
    };
    for (const auto& [text, expect] : cases) {
        // A fresh string for each row, so the text found below can only come from this parse.
        std::string error;
        EXPECT_FALSE(parseSkeletonJson(text, "s.json", &error)) << text;
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
}
