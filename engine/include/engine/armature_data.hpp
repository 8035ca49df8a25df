#pragma once
// Armature files (".ExportJson", docs/formats.md) and the process-wide store
// they are registered with before an Armature is made by name.
#include "engine/skeleton_pose.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;      // images resolved against the file's folder
    std::vector<AnimationData> movements;
    const AnimationData* findMovement(const std::string& name) const;
};

[[nodiscard]] std::optional<ArmatureData> parseArmatureJson(const std::string& text, const std::string& path,
                                                            std::string* error);

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // Reads and stores the armature of `path` under its name; false (error
    // logged) when the file is unusable. Registering a path again is a no-op.
    bool addArmatureFileInfo(const std::string& path);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void removeArmatureFileInfo(const std::string& path);
    void clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const ArmatureData>> m_byName;
    std::map<std::string, std::string> m_nameByPath;
};

} // namespace eng
