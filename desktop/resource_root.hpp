#pragma once
// Finds the folder that holds Glacey_res/: the --res-dir flag, next to the
// executable (the build tree links res/ there), or the install prefix.
#include <string>
#include <vector>

// Candidates in the order they are tried.
std::vector<std::string> resourceRootCandidates(const std::string& flagValue, const std::string& executableDir,
                                                const std::string& installDataDir);

// The first candidate holding Glacey_res/, or empty when none does.
std::string findResourceRoot(const std::vector<std::string>& candidates);
