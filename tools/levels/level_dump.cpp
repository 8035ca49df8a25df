// LevelRecord and map properties as one JSON object.
#include "level_dump.hpp"

#include "engine/tmx_map.hpp"
#include "level/level_classification.hpp"
#include "level/level_record.hpp"

namespace {

// The outer array holds columns, so a cell reads as [column][row], the same order as the record's
// own grids. Printed as it stands, each inner list is a column of the board, not a row.
nlohmann::ordered_json grid(const LevelGrid& g) {
  auto cols = nlohmann::ordered_json::array();
  for (const auto& col : g) {
    auto rows = nlohmann::ordered_json::array();
    for (int v : col) rows.push_back(v);
    cols.push_back(std::move(rows));
  }
  return cols;
}

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned here, so moving a line changes
// the dump's layout.
nlohmann::ordered_json levelToJson(const LevelRecord& r, const eng::TmxMap& map) {
  nlohmann::ordered_json j;
  j["width"] = map.width();
  j["height"] = map.height();
  j["type"] = levelTypeName(classifyLevel(map));
  j["blocks"] = grid(r.nBlocks);
  j["jewels"] = grid(r.nJewels);
  j["masks"] = grid(r.nMasks);
  j["covers"] = grid(r.nCovers);
  j["wall_right"] = grid(r.nWallRight);
  j["wall_top"] = grid(r.nWallTop);
  j["bee"] = grid(r.nBees);
  j["conveyor"] = grid(r.nConveyor);
  j["conveyor_in_out"] = grid(r.nConveyorInOut);
  j["channels"] = grid(r.nChannels);
  j["bottom"] = grid(r.nBottom);
  auto locks = nlohmann::ordered_json::array();
  // Only the first nLockBackCount grids are written; with a count of 0 the key holds an empty
  // array.
  for (int k = 0; k < r.nLockBackCount; ++k) locks.push_back(grid(r.nLockBack[k]));
  j["lock_back"] = std::move(locks);
  j["lock_back_count"] = r.nLockBackCount;
  j["color_weights"] = std::vector<int>(r.nColorWeights, r.nColorWeights + LEVEL_WEIGHT_COUNT);
  j["targets"] = {r.arrTargets[0], r.arrTargets[1], r.arrTargets[2]};
  // Starting from an explicit object makes a map without properties print {} instead of null.
  auto props = nlohmann::ordered_json::object();
  for (const auto& [name, value] : map.properties()) props[name] = value;
  j["properties"] = std::move(props);
  return j;
}
