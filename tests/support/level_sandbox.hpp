#pragma once
// A resource root for tests that play crafted levels: every data folder of
// res/ is linked in, the levels folder holds only the tilesets and the levels
// the test writes. Removed with the sandbox.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace test_support {

class LevelSandbox {
public:
    // `name` keeps the folders of test programs running side by side apart.
    explicit LevelSandbox(const std::string& name) {
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Glacey_res" / "levels");
        const fs::path res(GLACEY_RES_DIR);
        for (const auto& e : fs::directory_iterator(res))
            if (e.path().filename() != "Glacey_res") fs::create_directory_symlink(e.path(), m_root / e.path().filename());
        for (const auto& e : fs::directory_iterator(res / "Glacey_res"))
            if (e.path().filename() != "levels")
                fs::create_directory_symlink(e.path(), m_root / "Glacey_res" / e.path().filename());
        fs::create_directory_symlink(res / "Glacey_res" / "levels" / "tilesets",
                                     m_root / "Glacey_res" / "levels" / "tilesets");
    }
    ~LevelSandbox() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    LevelSandbox(const LevelSandbox&) = delete;
    LevelSandbox& operator=(const LevelSandbox&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // Writes "Glacey_res/levels/<level>.tmx".
    void writeLevel(int level, const std::string& tmx) const {
        std::ofstream(m_root / "Glacey_res" / "levels" / (std::to_string(level) + ".tmx")) << tmx;
    }

private:
    std::filesystem::path m_root;
};

}  // namespace test_support
