#include "desktop/resource_root.hpp"

#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> resourceRootCandidates(const std::string& flagValue, const std::string& executableDir,
                                                const std::string& installDataDir) {
    // An explicit flag is the only candidate: silently falling back to other
    // data would hide a typo in the path.
    if (!flagValue.empty()) return {flagValue};
    std::vector<std::string> out;
    if (!executableDir.empty()) {
        out.push_back(executableDir);
        out.push_back(executableDir + "/res");
        out.push_back(executableDir + "/../share/glacey");
    }
    if (!installDataDir.empty()) out.push_back(installDataDir);
    return out;
}

std::string findResourceRoot(const std::vector<std::string>& candidates) {
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(fs::path(c) / "Glacey_res", ec)) return fs::weakly_canonical(c, ec).string();
    }
    return {};
}
