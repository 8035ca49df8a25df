// Where stored data lives: flag, environment, XDG, home.
#include <cstdlib>

#include "engine/settings_store.hpp"

namespace eng {

std::string resolveDataDirectory(const std::string& appName, const std::string& overrideDir, const char* envVar) {
  if (!overrideDir.empty()) return overrideDir;
  if (envVar) {
    const char* v = std::getenv(envVar);
    if (v && *v) return v;
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/" + appName;  // XDG rules say relative paths are to be ignored
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/" + appName;
}

}  // namespace eng
