#pragma once
// Reads the pixel size of a PNG (IHDR) or JPEG (SOF marker) file from its
// header, without decoding it.

#include <string>

namespace eng::headless {

struct ImageSize {
    int width = 0;
    int height = 0;
};

/// False when the file is missing, truncated or neither PNG nor JPEG.
bool readImageSize(const std::string& path, ImageSize& out);

}  // namespace eng::headless
