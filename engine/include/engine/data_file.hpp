#pragma once
// Reading a data file whole, bounded: only regular files (never a device or
// a pipe, which could be read for ever), and none larger than the readers
// are meant to take.
#include <cstddef>
#include <string>

namespace eng {

// Largest file a reader takes whole: levels, layouts, sheets, fonts.
constexpr size_t kMaxDataFileBytes = 16u << 20;

enum class DataFileStatus { Ok, CannotOpen, NotRegular, TooLarge, ReadError };

// Reads the file at `path` into `out`. Anything but Ok leaves `problem`
// saying what ("not a regular file", "too large (N bytes, at most M)").
DataFileStatus readDataFile(const std::string& path, std::string& out, std::string& problem,
                            size_t maxBytes = kMaxDataFileBytes);

}  // namespace eng
