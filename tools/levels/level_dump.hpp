#pragma once
// The JSON form of a level for `glacey-levels dump`.
#include <nlohmann/json.hpp>

struct LevelRecord;
namespace eng {
class TmxMap;
}

nlohmann::ordered_json levelToJson(const LevelRecord& record, const eng::TmxMap& map);
