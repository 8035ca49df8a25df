// Reads the pixel size from the header of a PNG or baseline/progressive
// JPEG file without decoding it.
#pragma once

#include <cstdint>
#include <string>

namespace assets_test {

struct ImageSize {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
  std::string error;  // set when !ok
};

ImageSize readImageSize(const std::string& path);

}  // namespace assets_test
