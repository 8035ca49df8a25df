// Skeleton JSON and its atlas text; the first byte picks which.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (data[0] & 1)
    (void)eng::parseSkeletonAtlas(text, "fuzz.atlas", &error);
  else
    (void)eng::parseSkeletonJson(text, "fuzz.json", &error);
  if (!error.empty() && error.rfind("fuzz.", 0) != 0) __builtin_trap();
  return 0;
}
