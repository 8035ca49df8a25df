/*
 * Connects the resource readers to the running director for paths, textures and file text, and
 * supplies small helpers for error messages. Without a director, paths pass through unchanged and
 * textures come back null.
 */
#include "resource_file.hpp"

#include "engine/backend.hpp"
#include "engine/data_file.hpp"
#include "engine/director.hpp"
#include "engine/texture_cache.hpp"

#include <cstdio>

namespace eng::detail {

Backend* currentBackend() {
    Director* d = Director::current();
    return d ? &d->getBackend() : nullptr;
}

std::string resolveResourcePath(const std::string& path) {
    Backend* b = currentBackend();
    return b ? b->fullPath(path) : path;
}

Ref<Texture> loadTexture(const std::string& path) {
    Director* d = Director::current();
    if (!d || path.empty()) return nullptr;
    return d->getTextureCache().getOrLoad(path);
}

// The error names the path as the caller gave it, not the resolved one. A failure other than
// opening the file passes on the reader's own description.
bool readResourceText(const std::string& path, std::string& out, std::string& error) {
    std::string problem;
    const DataFileStatus status = readDataFile(resolveResourcePath(path), out, problem);
    if (status == DataFileStatus::Ok) return true;
    error = path + ": " + (status == DataFileStatus::CannotOpen ? std::string("cannot open file") : problem);
    return false;
}

// "ui/a.png" gives "ui/", ready to have a file name appended.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int lineOfOffset(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

void logResourceError(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

} // namespace eng::detail
