// Property lists, and what reads as one taken as a particle definition.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particle_config.hpp"
#include "engine/plist.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto plist = eng::parsePlistString(std::string(reinterpret_cast<const char*>(data), size), &error, "fuzz.plist");
  if (plist) (void)eng::particleConfigFromPlist(*plist, "fuzz.plist", &error);
  if (!error.empty() && error.rfind("fuzz.plist", 0) != 0) __builtin_trap();
  return 0;
}
