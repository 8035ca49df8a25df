#pragma once
// JSON reading of bones and animations, shared by the skeleton and armature formats.
#include "engine/skeleton_pose.hpp"
#include "json_read.hpp"

#include <functional>

namespace eng::detail {

// Reads doc["bones"]; with `armature` also the "image" and "z" keys.
bool readBones(JsonReader& r, const nlohmann::json& doc, bool armature, std::vector<BoneData>& bones);

// Reads doc[key] (an object of name → animation). `slotIndex` maps a slot
// name to its index (-1 unknown), or is empty when slots are not allowed.
bool readAnimations(JsonReader& r, const nlohmann::json& doc, const char* key, const std::vector<BoneData>& bones,
                    const std::function<int(const std::string&)>& slotIndex, std::vector<AnimationData>& out);

int findBoneIndex(const std::vector<BoneData>& bones, const std::string& name);

} // namespace eng::detail
