#pragma once
// A fresh folder per test, removed afterwards. Named by process and test so
// that tests run in parallel by ctest never share one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace restest {

inline std::filesystem::path uniqueTempPath(const std::string& stem) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "_" + std::to_string(::getpid());
    if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    return std::filesystem::temp_directory_path() / name;
}

struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& stem) : path(uniqueTempPath(stem)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

} // namespace restest
