// The resource root shared by every loader of the game.
#include "app/resource_path.hpp"

namespace {
std::string g_strResourceRoot;
}

std::string getResPath(const std::string& path) { return path; }

// Trailing slashes go because fullResPath adds its own: "data//" becomes "data". A lone "/" is
// kept, since an empty root means the working directory.
void setResourceRoot(const std::string& dir) {
  g_strResourceRoot = dir;
  while (g_strResourceRoot.size() > 1 && g_strResourceRoot.back() == '/') g_strResourceRoot.pop_back();
}

const std::string& resourceRoot() { return g_strResourceRoot; }

std::string fullResPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || g_strResourceRoot.empty()) return path;
  return g_strResourceRoot + "/" + path;
}
