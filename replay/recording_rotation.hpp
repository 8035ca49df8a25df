#pragma once
// The recordings of the last few sessions, kept in "<data folder>/recordings"
// as "session-YYYYMMDD-HHMMSS.txt" (local time of the start). Starting a new
// one removes the oldest so that at most `keep` remain, the new one included.
// Only regular files of that name pattern are ever removed.
#include <string>
#include <vector>

constexpr int kKeptSessionRecordings = 5;

// The path for a new session's recording (its folder made, the oldest
// removed); "" with `error` set when the folder cannot be made.
std::string newSessionRecordingPath(const std::string& dataDir, long long nowSeconds, std::string& error,
                                    int keep = kKeptSessionRecordings);
// The kept recordings, oldest first.
std::vector<std::string> sessionRecordings(const std::string& dataDir);
