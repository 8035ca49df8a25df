// The TMX reader on any bytes; external tilesets resolve next to the levels.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/tmx_map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  auto loaded = eng::TmxMap::loadString(xml, GLACEY_RES_DIR "/Glacey_res/levels", "fuzz.tmx");
  if (!loaded && loaded.error.rfind("fuzz.tmx: ", 0) != 0) __builtin_trap();  // every error names the file
  return 0;
}
