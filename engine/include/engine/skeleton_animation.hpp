#pragma once
// A skeleton (docs/formats.md) drawn from its atlas and played on tracks.
// Tracks are applied in index order, later ones overriding the channels they
// key. The complete listener runs when a track's animation reaches its end,
// every pass for looping ones; it may set a new animation on that track.
#include "engine/node.hpp"
#include "engine/skeleton_data.hpp"
#include "engine/texture.hpp"

#include <functional>
#include <map>
#include <memory>

namespace eng {

class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(int trackIndex, const std::string& animation, int loopCount)>;

    // Null (error logged) when either file is unusable. `scale` scales the whole skeleton.
    static Ref<SkeletonAnimation> createWithFile(const std::string& jsonPath, const std::string& atlasPath,
                                                 float scale = 1.0f);
    static Ref<SkeletonAnimation> createWithData(std::shared_ptr<const SkeletonData> data, float scale = 1.0f);
    bool init(std::shared_ptr<const SkeletonData> data, float scale);

    // False (nothing changes) for an unknown animation name.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Plays after the track's current animation completes (for looping ones:
    // after `delay` seconds of it, or at the end of the pass when 0).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    // The animation on `track`, or "" when it is empty.
    std::string getCurrentAnimation(int track = 0) const;
    float getTrackTime(int track = 0) const;
    void setCompleteListener(CompleteListener listener) { m_listener = std::move(listener); }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // Current local pose of a bone, and its transform to the node's space.
    BoneTransform getBonePose(const std::string& bone) const;
    AffineTransform getBoneToNodeTransform(const std::string& bone) const;
    const SkeletonData& getData() const { return *m_data; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~SkeletonAnimation() override = default;

private:
    struct Queued {
        const AnimationData* animation;
        bool loop;
        float delay;
    };
    struct Track {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float time = 0;
        int loops = 0;
        bool completed = false;
        unsigned generation = 0;
        std::vector<Queued> queue;
    };
    // The pose follows the tracks' times; it is worked out when read or drawn.
    void computePose() const;
    void ensurePose() const;

    std::shared_ptr<const SkeletonData> m_data;
    std::map<int, Track> m_tracks;
    std::vector<int> m_trackOrder;  // scratch of update()
    mutable bool m_poseDirty = true;
    mutable std::vector<BoneTransform> m_local;
    mutable std::vector<AffineTransform> m_world;
    mutable std::vector<std::string> m_attachments;
    std::map<std::string, Ref<Texture>> m_pages;
    CompleteListener m_listener;
    float m_scale = 1;
    float m_timeScale = 1;
};

// Local affine transform of a bone pose: scale, then rotation, then translation.
AffineTransform boneTransformToAffine(const BoneTransform& t);

} // namespace eng
