#pragma once
// The bone and keyframe model shared by skeleton animations and armatures:
// setup poses, per-channel keyframes and sampling a pose at a time.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct BoneTransform {
    float x = 0, y = 0;
    float rotation = 0; // degrees, clockwise
    float scaleX = 1, scaleY = 1;
};

enum class BoneChannel { X = 0, Y, Rotation, ScaleX, ScaleY };
constexpr size_t kBoneChannelCount = 5;

struct FloatKey {
    float time = 0;   // seconds
    float value = 0;
    bool stepped = false; // hold this value until the next key
};

// Keys per channel, each sorted by time.
struct BoneTimeline {
    std::array<std::vector<FloatKey>, kBoneChannelCount> channels;
    bool empty() const;
};

struct BoneData {
    std::string name;
    int parent = -1; // index into the bone list, always below this bone's own index
    BoneTransform setup;
    std::string image; // armatures: picture centred on the bone ("" = none)
    int z = 0;         // armatures: draw order among bones
};

struct AttachmentKey {
    float time = 0;
    std::string attachment; // "" = hide
};

struct AnimationData {
    std::string name;
    float duration = 0;    // seconds
    bool loop = false;     // armature movements: default looping
    std::map<int, BoneTimeline> bones;                 // by bone index
    std::map<int, std::vector<AttachmentKey>> slots;   // by slot index
};

// Value of one channel at `time`: linear between the keys around it, the
// first/last key's value outside them; `fallback` when there are no keys.
float sampleChannel(const std::vector<FloatKey>& keys, float time, float fallback);

// Animated local transform of a bone: translation and rotation offsets are
// added to the setup pose, scales multiply it.
BoneTransform sampleBone(const BoneData& bone, const BoneTimeline* timeline, float time);

// Overrides only the channels `timeline` keys (for layering tracks).
void applyTimeline(const BoneData& bone, const BoneTimeline& timeline, float time, BoneTransform& pose);

} // namespace eng
