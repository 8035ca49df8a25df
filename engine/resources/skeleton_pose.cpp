/*
 * Computes a bone's transform at a given time from its setup transform and its keyed channels.
 * sampleBone starts from a copy of the setup, and applyTimeline replaces the channels that have
 * keys with the value of sampleChannel combined with the setup. No state is kept between calls.
 */
#include "engine/skeleton_pose.hpp"

#include <algorithm>

namespace eng {

bool BoneTimeline::empty() const {
    return std::all_of(channels.begin(), channels.end(), [](const auto& c) { return c.empty(); });
}

// Keys must be sorted by time. Outside their range the first or last value holds. With keys (0,
// 10) and (2, 20), time 0.5 gives f = 0.25 and the result 12.5.
float sampleChannel(const std::vector<FloatKey>& keys, float time, float fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time now lies strictly between the first and last key, so next is neither begin() nor
    // end() and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const FloatKey& k) { return t < k.time; });
    const FloatKey& b = *next;
    const FloatKey& a = *(next - 1);
    // A stepped key holds its value until the next one. The time test keeps the division below
    // from dividing by zero.
    if (a.stepped || b.time <= a.time) return a.value;
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

static float channelBase(const BoneTransform& t, size_t c) {
    switch (BoneChannel(c)) {
    case BoneChannel::X: return t.x;
    case BoneChannel::Y: return t.y;
    case BoneChannel::Rotation: return t.rotation;
    case BoneChannel::ScaleX: return t.scaleX;
    case BoneChannel::ScaleY: return t.scaleY;
    }
    return 0;
}

void applyTimeline(const BoneData& bone, const BoneTimeline& timeline, float time, BoneTransform& pose) {
    for (size_t c = 0; c < kBoneChannelCount; ++c) {
        const auto& keys = timeline.channels[c];
        if (keys.empty()) continue;
        const bool scale = c == size_t(BoneChannel::ScaleX) || c == size_t(BoneChannel::ScaleY);
        const float v = sampleChannel(keys, time, scale ? 1.0f : 0.0f);
        // The base is the setup and not the incoming pose, so applying a timeline twice does not
        // add up. Setup x 10 with key 5 gives 15; setup scaleX 2 with key 1.5 gives 3.
        const float base = channelBase(bone.setup, c);
        const float out = scale ? base * v : base + v;
        switch (BoneChannel(c)) {
        case BoneChannel::X: pose.x = out; break;
        case BoneChannel::Y: pose.y = out; break;
        case BoneChannel::Rotation: pose.rotation = out; break;
        case BoneChannel::ScaleX: pose.scaleX = out; break;
        case BoneChannel::ScaleY: pose.scaleY = out; break;
        }
    }
}

BoneTransform sampleBone(const BoneData& bone, const BoneTimeline* timeline, float time) {
    BoneTransform pose = bone.setup;
    if (timeline) applyTimeline(bone, *timeline, time, pose);
    return pose;
}

} // namespace eng
