// Level loading: grids, lock layers, colour weights and target lists.
#include "level/levels_data.hpp"

#include <charconv>
#include <filesystem>

#include "app/resource_path.hpp"
#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/level_checks.hpp"

const LevelLayerInfo kLevelLayers[11] = {
    {"jewels", 1},  {"blocks", 1}, {"conveyor", 0}, {"conveyor_in_out", -12}, {"channels", 1}, {"bottom", 1},
    {"masks", 1},   {"covers", 1}, {"wall_right", 1}, {"wall_top", 1},        {"bee", 1},
};

namespace {

void fillGrid(LevelGrid& g) {
  for (auto& col : g)
    for (int& v : col) v = -1;
}

// recordFromMap dereferences the result untested, so each name in kLevelLayers needs a branch
// here.
LevelGrid* gridFor(LevelRecord& r, const std::string& name) {
  if (name == "jewels") return &r.nJewels;
  if (name == "blocks") return &r.nBlocks;
  if (name == "conveyor") return &r.nConveyor;
  if (name == "conveyor_in_out") return &r.nConveyorInOut;
  if (name == "channels") return &r.nChannels;
  if (name == "bottom") return &r.nBottom;
  if (name == "masks") return &r.nMasks;
  if (name == "covers") return &r.nCovers;
  if (name == "wall_right") return &r.nWallRight;
  if (name == "wall_top") return &r.nWallTop;
  if (name == "bee") return &r.nBees;
  return nullptr;
}

}  // namespace

// The grids have no initial values of their own, and getData leaves a grid alone when its layer is
// absent. This fill is what makes such a layer read as "no tile".
LevelRecord::LevelRecord() {
  fillGrid(nBlocks);
  fillGrid(nConveyor);
  fillGrid(nConveyorInOut);
  fillGrid(nJewels);
  fillGrid(nWallRight);
  fillGrid(nWallTop);
  fillGrid(nCovers);
  fillGrid(nMasks);
  fillGrid(nChannels);
  fillGrid(nBottom);
  for (auto& g : nLockBack) fillGrid(g);
  fillGrid(nBees);
  for (int& w : nColorWeights) w = 0;
}

LevelsData* LevelsData::sharedUserData() {
  static LevelsData instance;
  return &instance;
}

namespace {
int g_standInLevel = 0;
std::string g_standInFile;
}  // namespace

std::string LevelsData::levelFile(int level) {
  if (level == g_standInLevel && level != 0) return g_standInFile;
  return "Glacey_res/levels/" + std::to_string(level) + ".tmx";
}

void LevelsData::standInLevelFile(int level, const std::string& path) {
  std::error_code ec;
  // Made absolute now, so a later change of working directory does not matter. If that fails, the
  // path is kept as given.
  const auto absolute = std::filesystem::absolute(path, ec);
  g_standInLevel = path.empty() ? 0 : level;
  g_standInFile = ec ? path : absolute.lexically_normal().string();
}

int LevelsData::standInLevelNumber(const std::string& path, int maxLevel) {
  const std::string stem = std::filesystem::path(path).stem().string();
  int n = 0;
  const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
  // The whole stem must be a number: "12.tmx" gives 12, but "12b.tmx" stops before the b and gives
  // 1, as do zero and values too large for an int.
  if (ec != std::errc() || end != stem.data() + stem.size() || n < 1 || n > maxLevel) return 1;
  return n;
}

std::unique_ptr<LevelRecord> LevelsData::loadLevel(int level, std::string* error) {
  return loadLevelFile(fullResPath(getResPath(levelFile(level))), error);
}

std::unique_ptr<LevelRecord> LevelsData::loadLevelFile(const std::string& path, std::string* error) {
  auto loaded = eng::TmxMap::loadFile(path);
  if (!loaded) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  std::vector<std::string> problems;
  auto record = recordFromMap(*loaded.map, problems);
  if (!record && error) {
    *error = path + ": ";
    for (size_t i = 0; i < problems.size(); ++i) *error += (i ? "; " : "") + problems[i];
  }
  return record;
}

void LevelsData::getData(const eng::TmxMap& map, const std::string& layerName, LevelGrid& grid, int shift) {
  const eng::TmxTileLayer* layer = map.findLayer(layerName);
  if (!layer) return;
  const eng::TmxTileset* ts = map.tilesetForLayer(*layer);
  const int h = map.height();
  for (int x = 0; x < map.width() && x < LEVEL_GRID_SIZE; ++x) {
    for (int y = 0; y < h; ++y) {
      // TMX rows count from the top and board rows from the bottom: in a map 9 high, y 0 lands in
      // row 8 and y 8 in row 0.
      const int row = h - 1 - y;
      if (row < 0 || row >= LEVEL_GRID_SIZE) continue;
      uint32_t gid = layer->gidAt(x, y);
      // Tested before the subtraction, which is unsigned and would wrap for a gid below firstGid.
      if (gid == 0 || !ts || gid < ts->firstGid) {
        grid[x][row] = -1;
      } else {
        grid[x][row] = static_cast<int>(gid - ts->firstGid) + shift;
      }
    }
  }
}

std::unique_ptr<LevelRecord> LevelsData::recordFromMap(const eng::TmxMap& map, std::vector<std::string>& problems) {
  // Must stay first: numbers from the file serve below as indexes into nColorWeights and
  // arrTargets.
  problems = checkLevelMap(map);
  if (!problems.empty()) return nullptr;
  auto record = std::make_unique<LevelRecord>();
  for (const auto& layer : kLevelLayers) getData(map, layer.name, *gridFor(*record, layer.name), layer.shift);

  // Lock layers are numbered from 0; the first gap ends them.
  record->nLockBackCount = 0;
  // With lock_back0 and lock_back2 but no lock_back1, the count stays 1 and lock_back2 is ignored.
  while (record->nLockBackCount < LEVEL_LOCK_LAYERS &&
         map.findLayer("lock_back" + std::to_string(record->nLockBackCount))) {
    getData(map, "lock_back" + std::to_string(record->nLockBackCount), record->nLockBack[record->nLockBackCount], 1);
    ++record->nLockBackCount;
  }

  auto weights = componentsSeparatedByString(map.property("ColorProbability"), ",");
  for (int i = 0; i < LEVEL_WEIGHT_COUNT; ++i)
    record->nColorWeights[i] = i < static_cast<int>(weights.size()) ? toInt(weights[i]) : 0;
  auto special = componentsSeparatedByString(map.property("Color_Special"), ",");
  // Pairs of type and weight that override the list above, so they must come after it: "5,20,7,10"
  // sets entry 4 to 20 and entry 6 to 10. A last item without a partner is skipped.
  for (size_t i = 0; i + 1 < special.size(); i += 2) record->nColorWeights[toInt(special[i]) - 1] = toInt(special[i + 1]);

  for (const auto& item : componentsSeparatedByString(map.property("rocket_maintarget_info"), ","))
    record->arrTargets[0].push_back(toInt(item));
  for (const auto& entry : componentsSeparatedByString(map.property("splitter_info"), ";")) {
    // "1:0,0,2,3" appends 0, 0, 2, 3 to list 1; several entries for one list add up.
    auto colon = entry.find(':');
    int list = toInt(entry.substr(0, colon));
    for (const auto& item : componentsSeparatedByString(entry.substr(colon + 1), ","))
      record->arrTargets[list].push_back(toInt(item));
  }
  return record;
}
