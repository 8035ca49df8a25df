/*
 * Turns JSON armature descriptions into bones and movements and keeps the results in one
 * process-wide store. addArmatureFileInfo() reads and parses a file, then files the data under the
 * armature's own name and remembers which path gave that name. Lookups go by name and removal by
 * path, with a mutex guarding both maps.
 */
#include "engine/armature_data.hpp"

#include "resource_file.hpp"
#include "rig_json.hpp"

namespace eng {

const AnimationData* ArmatureData::findMovement(const std::string& name) const {
    for (const auto& m : movements)
        if (m.name == name) return &m;
    return nullptr;
}

std::optional<ArmatureData> parseArmatureJson(const std::string& text, const std::string& path, std::string* error) {
    detail::JsonReader r(path);
    auto fail = [&]() -> std::optional<ArmatureData> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    auto doc = r.parse(text);
    if (!doc || !r.header(*doc, "glacey-armature", 1)) return fail();
    ArmatureData data;
    if (!r.string(*doc, "name", "", data.name)) return fail();
    // r.fail() has to run first: it records the message that the local fail() then copies to the
    // caller.
    if (data.name.empty()) return r.fail("name", "the armature needs a name"), fail();
    if (!detail::readBones(r, *doc, true, data.bones)) return fail();
    for (auto& bone : data.bones)
        if (!bone.image.empty()) bone.image = detail::folderOf(path) + bone.image;
    if (!detail::readAnimations(r, *doc, "movements", data.bones, {}, data.movements)) return fail();
    return data;
}

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    {
        // The lock ends with this block, so other threads are not held up while the file is read
        // and parsed.
        std::lock_guard lock(m_mutex);
        if (m_nameByPath.count(path)) return true;
    }
    std::string text, error;
    if (!detail::readResourceText(path, text, error)) {
        detail::logResourceError(error);
        return false;
    }
    auto data = parseArmatureJson(text, path, &error);
    if (!data) {
        detail::logResourceError(error);
        return false;
    }
    std::lock_guard lock(m_mutex);
    const std::string name = data->name; // read before the data is moved away
    m_nameByPath[path] = name;
    m_byName[name] = std::make_shared<const ArmatureData>(std::move(*data));
    return true;
}

// The caller shares ownership, so the data stays alive after its file is removed or the store is
// cleared.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_nameByPath.find(path);
    if (it == m_nameByPath.end()) return;
    // Erase by name first, because it->second is gone once the path entry is erased.
    m_byName.erase(it->second);
    m_nameByPath.erase(it);
}

void ArmatureDataManager::clear() {
    std::lock_guard lock(m_mutex);
    m_byName.clear();
    m_nameByPath.clear();
}

} // namespace eng
