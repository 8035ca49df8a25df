#pragma once
// Skeleton files ("ani/skeleton.json" + "ani/skeleton.atlas"): parsed data,
// shared by every SkeletonAnimation made from the same pair.
#include "engine/skeleton_pose.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AtlasRegion {
    std::string name;
    std::string page; // image path (resolved against the atlas file's folder)
    int x = 0, y = 0, width = 0, height = 0; // pixels, top-left origin
};

struct SkeletonAtlas {
    std::vector<AtlasRegion> regions;
    const AtlasRegion* find(const std::string& name) const;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // region name, "" = none
    BoneTransform offset;   // placement in the bone's space
    uint8_t color[4] = {255, 255, 255, 255};
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;
    SkeletonAtlas atlas;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

// `atlasPath` names the page images' folder. Errors name the file and member.
[[nodiscard]] std::optional<SkeletonAtlas> parseSkeletonAtlas(const std::string& text, const std::string& atlasPath,
                                                              std::string* error);
[[nodiscard]] std::optional<SkeletonData> parseSkeletonJson(const std::string& text, const std::string& sourceName,
                                                            std::string* error);

// Loads and caches the pair; null (error logged) when either is unusable.
std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& jsonPath, const std::string& atlasPath);

} // namespace eng
