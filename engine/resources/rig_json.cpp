/*
 * Reads bones and keyed animations from parsed JSON into plain data, replacing names with indices
 * on the way. Bones must be read first, because animations look up their bone names in that list.
 * Reading stops at the first error, which goes to the JsonReader together with a path such as
 * bones[2].parent. Entries finished before a failure remain in the output vectors, so callers
 * should discard those when false is returned.
 */
#include "rig_json.hpp"

#include <algorithm>

namespace eng::detail {

using nlohmann::json;

// Linear search giving the first match, or -1 when there is none.
int findBoneIndex(const std::vector<BoneData>& bones, const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

static bool readTransform(JsonReader& r, const json& o, const std::string& path, BoneTransform& t) {
    return r.number(o, "x", path, t.x) && r.number(o, "y", path, t.y) && r.number(o, "rotation", path, t.rotation) &&
           r.number(o, "scaleX", path, t.scaleX) && r.number(o, "scaleY", path, t.scaleY);
}

// Expects bones to start empty: parent indices and the duplicate check refer to positions in that
// vector.
bool readBones(JsonReader& r, const json& doc, bool armature, std::vector<BoneData>& bones) {
    auto it = doc.find("bones");
    if (it == doc.end() || !it->is_array() || it->empty()) return r.fail("bones", "expected a non-empty array of bones");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& b = (*it)[i];
        const std::string path = "bones[" + std::to_string(i) + "]";
        if (!b.is_object()) return r.fail(path, "expected an object");
        BoneData bone;
        std::string parent;
        if (!r.string(b, "name", path, bone.name) || !r.string(b, "parent", path, parent) ||
            !readTransform(r, b, path, bone.setup))
            return false;
        if (armature && (!r.string(b, "image", path, bone.image) || !r.integer(b, "z", path, bone.z))) return false;
        if (bone.name.empty()) return r.fail(path, "bone without a name");
        if (findBoneIndex(bones, bone.name) >= 0) return r.fail(path, "duplicate bone \"" + bone.name + "\"");
        if (!parent.empty()) {
            // The current bone is not in the list yet, so it can be neither its own parent nor
            // part of a cycle. Parents therefore precede their children, which lets a single
            // forward pass compute world transforms. With "root" at index 0, an "arm" whose parent
            // is "root" gets parent 0.
            bone.parent = findBoneIndex(bones, parent);
            if (bone.parent < 0) return r.fail(path + ".parent", "\"" + parent + "\" is not an earlier bone");
        }
        bones.push_back(std::move(bone));
    }
    return true;
}

// Splits each JSON key into separate per-channel lists. A key with time 0.5 and rotation 30 adds
// to the rotation list alone, leaving x, y and scale without a key there. lastTime is raised
// across calls, so it ends as the latest time in the whole animation.
static bool readKeys(JsonReader& r, const json& keys, const std::string& path, BoneTimeline& timeline, float& lastTime) {
    if (!keys.is_array()) return r.fail(path, "expected an array of keys");
    // The order must match the indices of BoneTimeline::channels, since the position here selects
    // the channel.
    static const char* names[kBoneChannelCount] = {"x", "y", "rotation", "scaleX", "scaleY"};
    for (size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        const std::string kp = path + "[" + std::to_string(k) + "]";
        if (!key.is_object()) return r.fail(kp, "expected an object");
        // Starting at -1 lets the check below reject an absent time as well as a negative one.
        float time = -1;
        std::string curve = "linear";
        if (!r.number(key, "time", kp, time) || !r.string(key, "curve", kp, curve)) return false;
        if (time < 0) return r.fail(kp + ".time", "missing or negative time");
        if (curve != "linear" && curve != "stepped") return r.fail(kp + ".curve", "expected \"linear\" or \"stepped\"");
        // Done before looking at channels, so a key that holds nothing but a time still extends
        // the animation.
        lastTime = std::max(lastTime, time);
        for (size_t c = 0; c < kBoneChannelCount; ++c) {
            if (!key.contains(names[c])) continue;
            float v = 0;
            if (!r.number(key, names[c], kp, v)) return false;
            auto& list = timeline.channels[c];
            // Compares with the last key of the same channel; equal times are allowed.
            if (!list.empty() && list.back().time > time) return r.fail(kp + ".time", "keys are not sorted by time");
            list.push_back({time, v, curve == "stepped"});
        }
    }
    return true;
}

// A missing section is not an error and adds nothing. An animation joins out only after its bones
// and slots have been read.
bool readAnimations(JsonReader& r, const json& doc, const char* key, const std::vector<BoneData>& bones,
                    const std::function<int(const std::string&)>& slotIndex, std::vector<AnimationData>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) return r.fail(key, "expected an object of named animations");
    for (auto& [name, a] : it->items()) {
        const std::string path = std::string(key) + "." + name;
        if (!a.is_object()) return r.fail(path, "expected an object");
        AnimationData anim;
        anim.name = name;
        float duration = -1, lastTime = 0;
        if (!r.number(a, "duration", path, duration) || !r.boolean(a, "loop", path, anim.loop)) return false;
        if (auto b = a.find("bones"); b != a.end()) {
            if (!b->is_object()) return r.fail(path + ".bones", "expected an object of bone name to keys");
            for (auto& [boneName, keys] : b->items()) {
                int index = findBoneIndex(bones, boneName);
                if (index < 0) return r.fail(path + ".bones", "unknown bone \"" + boneName + "\"");
                if (!readKeys(r, keys, path + ".bones." + boneName, anim.bones[index], lastTime)) return false;
            }
        }
        if (auto s = a.find("slots"); s != a.end()) {
            // An empty slotIndex marks a format without slots, so the presence of this entry is
            // then an error.
            if (!slotIndex || !s->is_object()) return r.fail(path + ".slots", "expected an object of slot name to keys");
            for (auto& [slotName, keys] : s->items()) {
                int index = slotIndex(slotName);
                if (index < 0) return r.fail(path + ".slots", "unknown slot \"" + slotName + "\"");
                if (!keys.is_array()) return r.fail(path + ".slots." + slotName, "expected an array of keys");
                auto& list = anim.slots[index];
                for (size_t k = 0; k < keys.size(); ++k) {
                    const std::string kp = path + ".slots." + slotName + "[" + std::to_string(k) + "]";
                    const json& key = keys[k];
                    if (!key.is_object()) return r.fail(kp, "expected an object");
                    AttachmentKey ak;
                    ak.time = -1;
                    if (!r.number(key, "time", kp, ak.time) || !r.string(key, "attachment", kp, ak.attachment)) return false;
                    if (ak.time < 0) return r.fail(kp + ".time", "missing or negative time");
                    if (!list.empty() && list.back().time > ak.time) return r.fail(kp + ".time", "keys are not sorted by time");
                    lastTime = std::max(lastTime, ak.time);
                    list.push_back(std::move(ak));
                }
            }
        }
        // An explicit duration wins, even 0 or one shorter than the keys. Otherwise the latest key
        // decides: keys ending at 0.5 and 1.2 give 1.2.
        anim.duration = duration >= 0 ? duration : lastTime;
        out.push_back(std::move(anim));
    }
    return true;
}

} // namespace eng::detail
