#pragma once
// Resource paths: every path in the game is relative to the resource root
// (the folder holding "Glacey_res/"), e.g. "Glacey_res/pic/ui/widgets/star.png".

#include <string>

// Paths are already complete from the resource folder on; kept as the one
// place every resource path passes through.
std::string getResPath(const std::string& path);

// The resource root used to open files; "" (the working directory) until set.
void setResourceRoot(const std::string& dir);
const std::string& resourceRoot();
// The path to open: the resource root joined with `path` (absolute paths
// are returned unchanged).
std::string fullResPath(const std::string& path);
