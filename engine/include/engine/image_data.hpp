#pragma once
// A decoded image: straight (not premultiplied) RGBA8, rows top to bottom.

#include <cstdint>
#include <vector>

namespace eng {

struct ImageData {
    int width = 0;
    int height = 0;
    /// width*height*4 bytes; may be empty when a backend only needs the size (headless).
    std::vector<uint8_t> pixels;
};

}  // namespace eng
