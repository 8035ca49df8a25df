// Armature JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/armature_data.hpp"

// Feeds arbitrary bytes to the armature parser and traps when a reported error does not begin with
// the name passed in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  (void)eng::parseArmatureJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ExportJson", &error);
  if (!error.empty() && error.rfind("fuzz.ExportJson", 0) != 0) __builtin_trap();
  return 0;
}
