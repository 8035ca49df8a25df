// A level file through what the game and glacey-levels do with it: the
// checks, the advice, the record, the design checks and the JSON dump.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/level_checks.hpp"
#include "level/level_design_checks.hpp"
#include "level/levels_data.hpp"
#include "tools/levels/level_dump.hpp"
#include "engine/tmx_map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  auto loaded = eng::TmxMap::loadString(xml, GLACEY_RES_DIR "/Glacey_res/levels", "fuzz.tmx");
  if (!loaded) return 0;
  (void)lintLevelMap(*loaded.map);
  std::vector<std::string> problems;
  auto record = LevelsData::recordFromMap(*loaded.map, problems);
  if (!record) return 0;
  (void)designCheckLevel(*loaded.map, *record);
  (void)levelToJson(*record, *loaded.map).dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return 0;
}
