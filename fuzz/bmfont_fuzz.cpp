// Bitmap font descriptions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/label_bmfont.hpp"

// Passes arbitrary bytes to the bitmap font parser and traps when an error does not start with the
// given name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  (void)eng::parseBMFont(std::string(reinterpret_cast<const char*>(data), size), "fuzz.fnt", &error);
  if (!error.empty() && error.rfind("fuzz.fnt", 0) != 0) __builtin_trap();
  return 0;
}
