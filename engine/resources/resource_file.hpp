#pragma once
// Reading resource files as text, shared by the readers of this folder.
#include "engine/ref.hpp"
#include "engine/texture.hpp"

#include <string>

namespace eng {
class Backend;
}

namespace eng::detail {

// `path` joined to the running director's resource root (unchanged without one).
std::string resolveResourcePath(const std::string& path);

// The texture at `path` through the running director's cache; null without
// a director or when the image cannot be loaded.
Ref<Texture> loadTexture(const std::string& path);

// The running director's backend, or null.
Backend* currentBackend();

// Reads the file at `path` (resolved against the resource root). On failure
// returns false and sets `error` to "<path>: cannot open file".
bool readResourceText(const std::string& path, std::string& out, std::string& error);

// The folder part of a path including its trailing '/', or "" for a bare name.
std::string folderOf(const std::string& path);

// 1-based line number of a byte offset in `text`.
int lineOfOffset(const std::string& text, size_t offset);

// Prints an engine error to stderr (one line).
void logResourceError(const std::string& message);

} // namespace eng::detail
