// The limits of a level file, checked before anything is written into the
// fixed-size board grids.
#include "level/level_checks.hpp"

#include <set>

#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"

namespace {

using Problems = std::vector<std::string>;

// Serves columns and rows alike, as the board grid is square: 0..10 pass, -1 and 11 do not.
bool inBoard(int v) { return v >= 0 && v < LEVEL_GRID_SIZE; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Allowed values of a layer; null = any tile.
bool valueAllowed(const std::string& layer, int v) {
  // The value compared here already has the layer's shift added by checkLayer. For this layer it
  // is a piece type, so 0 (CANDY_NONE) is refused.
  if (layer == "jewels") return v >= 1 && v < CANDY_TYPE_COUNT;
  if (layer == "masks") return v >= CANDY_MASK_1 && v <= CANDY_MASK_3;
  if (layer == "covers") return v >= CANDY_COVER_1 && v <= CANDY_COVER_2;
  // Right walls have the even numbers and top walls the odd ones, so a plain range 38..43 would
  // let a top wall into this layer.
  if (layer == "wall_right") return v == CANDY_WALL_RIGHT_1 || v == CANDY_WALL_RIGHT_2 || v == CANDY_WALL_RIGHT_FIXED;
  if (layer == "wall_top") return v == CANDY_WALL_TOP_1 || v == CANDY_WALL_TOP_2 || v == CANDY_WALL_TOP_FIXED;
  if (layer == "conveyor") return v >= 0 && v <= 11;
  if (layer == "conveyor_in_out") return v <= 3;  // negative: a belt tile, no portal
  // A layer not named above accepts any value, so checkLayer never reaches the empty text that
  // allowedText returns for it.
  return true;
}

// The wording for valueAllowed's limits. The two must be changed together, or a level will be
// refused with the wrong range in the message.
const char* allowedText(const std::string& layer) {
  if (layer == "jewels") return "a piece type 1..103";
  if (layer == "masks") return "a mask 48..50";
  if (layer == "covers") return "a cover 44..45";
  if (layer == "wall_right") return "a right wall 38, 40 or 42";
  if (layer == "wall_top") return "a top wall 39, 41 or 43";
  if (layer == "conveyor") return "a belt tile 0..11";
  if (layer == "conveyor_in_out") return "a portal tile 12..15";
  return "";
}

// Reports the tiles of one layer that the game has no meaning for. A missing layer is not a
// problem here, since most are optional; checkLevelMap tests for "jewels" itself.
void checkLayer(const eng::TmxMap& map, const std::string& name, int shift, Problems& out) {
  const eng::TmxTileLayer* layer = map.findLayer(name);
  if (!layer) return;
  const eng::TmxTileset* ts = map.tilesetForLayer(*layer);
  if (!ts) return;
  // Shared by both kinds of message below, so one call adds at most three lines even when the
  // whole layer is wrong.
  int reported = 0;
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      uint32_t gid = layer->gidAt(x, y);
      // In the map format, tile number 0 means an empty cell.
      if (gid == 0) continue;
      // The tile belongs to an earlier tileset. The subtraction below is unsigned and would wrap
      // round to a huge number, so such a tile must be skipped even when the message limit is
      // reached.
      if (gid < ts->firstGid) {
        if (reported++ < 3)
          out.push_back("layer " + quoted(name) + " mixes tilesets: tile " + std::to_string(x) + "," + std::to_string(y) +
                        " is not from " + quoted(ts->name));
        continue;
      }
      // Turns the map-wide tile number into the layer's own value: with firstGid 1 and shift 1,
      // tile number 44 becomes 43 + 1 = 44, a cover.
      int v = static_cast<int>(gid - ts->firstGid) + shift;
      // The order matters: the counter goes up just for refused values, because && stops at an
      // allowed one.
      if (!valueAllowed(name, v) && reported++ < 3)
        out.push_back("layer " + quoted(name) + ": tile " + std::to_string(x) + "," + std::to_string(y) + " has value " +
                      std::to_string(v) + ", not " + allowedText(name));
    }
  }
}

// An item that is not a number reads as 0, so "3,x,5" gives 3, 0, 5. Checks that accept 0 will not
// notice it; for the plain list properties lintLevelMap names such items.
std::vector<int> ints(const std::string& text, const char* sep = ",") {
  std::vector<int> out;
  for (const auto& item : componentsSeparatedByString(text, sep)) out.push_back(toInt(item));
  return out;
}

// Stops at the first wrong type, so a property gets one message however many items are wrong. An
// item that is not a number reads as 0 and is caught here too.
void checkTypes(const std::string& prop, const std::vector<int>& types, Problems& out) {
  for (int t : types)
    if (t < 1 || t >= CANDY_TYPE_COUNT) {
      out.push_back(quoted(prop) + ": " + std::to_string(t) + " is not a piece type 1..103");
      return;
    }
}

// Reports at most one coordinate per entry. Columns and rows share the same limit, so the caller
// can pass them mixed in one list.
void checkCoords(const std::string& prop, const std::string& entry, const std::vector<int>& coords, Problems& out) {
  for (int c : coords)
    if (!inBoard(c)) {
      out.push_back(quoted(prop) + " entry " + quoted(entry) + ": board coordinate " + std::to_string(c) +
                    " is outside 0..10");
      return;
    }
}

// Board direction of a belt tile 0..11 and of a portal code 0..3.
const int kBeltDir[12][2] = {{1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {0, 1},
                             {0, 1}, {1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, 1}};
// Pairs are column step, row step. Rows count upwards from the bottom of the board, so {0, -1} is
// down and {0, 1} is up. The belt table above uses the same convention, which lets checkBelts
// compare the two directly.
const int kPortalDir[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// Grid of a layer in board coordinates from the raw map (checks run before a record exists).
void layerGrid(const eng::TmxMap& map, const char* name, int shift, LevelGrid& grid) {
  // Cells without a tile must read as -1, since 0 is a real value for belts and portals. Clearing
  // comes before the early return, so a missing layer gives an empty grid and not leftover values.
  for (auto& col : grid)
    for (int& v : col) v = -1;
  const eng::TmxTileLayer* layer = map.findLayer(name);
  if (!layer) return;
  const eng::TmxTileset* ts = map.tilesetForLayer(*layer);
  for (int x = 0; x < map.width() && x < LEVEL_GRID_SIZE; ++x)
    for (int y = 0; y < map.height(); ++y) {
      // The map counts rows from the top, the board from the bottom. In a map 9 tiles high, y = 8
      // becomes row 0 and y = 0 becomes row 8.
      int row = map.height() - 1 - y;
      uint32_t gid = layer->gidAt(x, y);
      if (row >= 0 && row < LEVEL_GRID_SIZE && gid && ts && gid >= ts->firstGid)
        grid[x][row] = static_cast<int>(gid - ts->firstGid) + shift;
    }
}

// A belt that starts at a portal must reach an end portal: a belt running in
// a circle would make the path search walk for ever.
void checkBelts(const eng::TmxMap& map, Problems* unsafe, Problems* advice) {
  // Called once for each report: checkLevelMap passes `unsafe` and lintLevelMap passes `advice`.
  // The list that is null is simply not written to.
  LevelGrid belt, portal;
  layerGrid(map, "conveyor", 0, belt);
  // The shift of -12 turns portal tiles 12..15 into the codes 0..3. Belt tiles drawn in this layer
  // become negative and are passed over like empty cells.
  layerGrid(map, "conveyor_in_out", -12, portal);
  // The bounds are tested before the grid is read, because the walk below asks about cells one
  // step off the board.
  auto isBelt = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < LEVEL_GRID_SIZE && r < LEVEL_GRID_SIZE && belt[c][r] >= 0 && belt[c][r] <= 11;
  };
  for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
    for (int r = 0; r < LEVEL_GRID_SIZE; ++r) {
      int p = portal[c][r];
      if (p < 0 || p > 3) continue;
      // This cell's belt value may be -1, which must not be used as an index into kBeltDir, so the
      // portal is skipped whether or not advice is wanted.
      if (!isBelt(c, r)) {
        if (advice) advice->push_back("portal at column " + std::to_string(c) + ", row " + std::to_string(r) + " has no belt tile");
        continue;
      }
      const int* d = kBeltDir[belt[c][r]];
      // A portal pointing the same way as the belt under it is where the belt starts. Portal code
      // 0 (right) on belt tile 0 (right) is a start; the same code on belt tile 2 (down) is an
      // end.
      if (kPortalDir[p][0] != d[0] || kPortalDir[p][1] != d[1]) continue;  // an end, not a start
      int cc = c, rr = r, steps = 0;
      for (;;) {
        const int* dir = kBeltDir[belt[cc][rr]];
        int nc = cc + dir[0], nr = rr + dir[1];
        // The walk ends where the belt stops or at a cell with any portal, including the one it
        // started from. A circle can therefore be found just where the belt leads into a ring that
        // has no portal on it.
        if (!isBelt(nc, nr) || (portal[nc][nr] >= 0 && portal[nc][nr] <= 3)) break;
        cc = nc;
        rr = nr;
        // Each belt tile has one way out, so a walk with more steps than the board has cells (11 x
        // 11 = 121) has come back to a tile and would repeat for ever.
        if (++steps > LEVEL_GRID_SIZE * LEVEL_GRID_SIZE) {
          if (unsafe) unsafe->push_back("belt starting at column " + std::to_string(c) + ", row " + std::to_string(r) +
                        " runs in a circle without an end portal");
          break;
        }
      }
    }
}

// Every list of a level is short: a longer property is refused before any
// of it is split into items.
const std::string* overlongProperty(const eng::TmxMap& map) {
  // Null means that all properties fit. One name is enough, since both callers stop as soon as
  // they get it.
  for (const auto& [name, value] : map.properties())
    if (value.size() > LEVEL_MAX_PROPERTY_BYTES) return &name;
  return nullptr;
}

}  // namespace

// An empty result means no limit was broken. Apart from an overlong property, a problem does not
// end the checks, so one run lists many faults of a level.
std::vector<std::string> checkLevelMap(const eng::TmxMap& map) {
  Problems out;
  if (const std::string* name = overlongProperty(map)) {
    out.push_back("property " + quoted(*name) + " is " + std::to_string(map.property(*name).size()) +
                  " bytes long, at most " + std::to_string(LEVEL_MAX_PROPERTY_BYTES));
    // Returning here keeps the overlong text from being split by the checks below.
    return out;
  }
  if (map.width() > LEVEL_GRID_SIZE || map.height() > LEVEL_GRID_SIZE)
    out.push_back("map is " + std::to_string(map.width()) + " x " + std::to_string(map.height()) +
                  " tiles, at most 11 x 11 fit the board");
  if (!map.findLayer("jewels")) out.push_back("no \"jewels\" layer");
  for (const auto& layer : kLevelLayers) checkLayer(map, layer.name, layer.shift, out);
  // Lock layers are numbered from 0 and the loop stops at the first missing number: with
  // lock_back0 and lock_back2 just the first is looked at. valueAllowed has no rule for these
  // names, so mixed tilesets are what this call can report.
  for (int k = 0; k < LEVEL_LOCK_LAYERS && map.findLayer("lock_back" + std::to_string(k)); ++k)
    checkLayer(map, "lock_back" + std::to_string(k), 1, out);

  // A map that is too large has been reported above and would be cut off in the 11 x 11 grids, so
  // its belts are not followed.
  if (map.width() <= LEVEL_GRID_SIZE && map.height() <= LEVEL_GRID_SIZE) checkBelts(map, &out, nullptr);

  // Colour weights.
  int weights[LEVEL_WEIGHT_COUNT] = {};
  auto probability = ints(map.property("ColorProbability"));
  if (probability.size() > LEVEL_WEIGHT_COUNT)
    out.push_back("\"ColorProbability\" has " + std::to_string(probability.size()) + " items, at most 100");
  // Slot i holds the weight of type i + 1. The second bound keeps a list that is too long, already
  // reported, from writing past the array.
  for (size_t i = 0; i < probability.size() && i < LEVEL_WEIGHT_COUNT; ++i) weights[i] = probability[i];
  auto special = ints(map.property("Color_Special"));
  if (special.size() % 2 != 0)
    out.push_back("\"Color_Special\" has an odd number of items (" + std::to_string(special.size()) +
                  "); it holds type, weight pairs");
  // Writing the test as i + 1 < size() leaves out a lone last item and also works for an empty
  // list, where size() - 1 would wrap round. For "7,5,9" the pair 7, 5 is read and the 9 is not.
  for (size_t i = 0; i + 1 < special.size(); i += 2) {
    if (special[i] < 1 || special[i] > LEVEL_WEIGHT_COUNT) {
      out.push_back("\"Color_Special\": type " + std::to_string(special[i]) + " is outside 1..100");
      continue;
    }
    // Replaces the weight from "ColorProbability", so the order of the two loops matters: "7,5"
    // puts 5 into slot 6, the one for type 7.
    weights[special[i] - 1] = special[i + 1];
  }
  // 100 weights of up to 2147483647 each do not fit in an int, so the sum is kept wider and
  // compared with the int limit afterwards.
  long long sum = 0;
  bool negative = false;
  for (int w : weights) {
    if (w < 0) negative = true;
    sum += w;
  }
  // Negative weights are tested first because they make the sum meaningless: 5 and -5 add up to 0
  // without all weights being 0.
  if (negative) out.push_back("colour weights must not be negative");
  else if (sum == 0) out.push_back("all colour weights are 0 (\"ColorProbability\", \"Color_Special\"): the board could never refill");
  else if (sum > 0x7FFFFFFF) out.push_back("colour weights add up to more than 2147483647");

  if (componentsSeparatedByString(map.property("scores"), ",").size() > 3)
    out.push_back("\"scores\" has more than 3 items");

  // For example "1,0,2,3,4,3" is fish 1 with 0 turns, over columns 2 to 4 of row 3.
  for (const auto& entry : componentsSeparatedByString(map.property("fishes"), ";")) {
    auto v = ints(entry);
    // The lines below read v[0] to v[5], so an entry of any other length has to be left here.
    if (v.size() != 6) {
      out.push_back("\"fishes\" entry " + quoted(entry) + " has " + std::to_string(v.size()) +
                    " numbers, expected 6 (fish, turns, x1, y1, x2, y2)");
      continue;
    }
    if (v[0] != 1 && v[0] != 2) out.push_back("\"fishes\" entry " + quoted(entry) + ": fish number must be 1 or 2");
    if (v[1] < 0 || v[1] > 3) out.push_back("\"fishes\" entry " + quoted(entry) + ": turns must be 0..3");
    checkCoords("fishes", entry, {v[2], v[3], v[4], v[5]}, out);
    // Equal values are accepted: they mean a fish one column wide or one row high.
    if (v[4] < v[2] || v[5] < v[3])
      out.push_back("\"fishes\" entry " + quoted(entry) + ": the last column and row must not be before the first");
  }

  for (const auto& entry : componentsSeparatedByString(map.property("lock_info"), ";")) {
    auto v = ints(entry);
    // As with the fishes, the wrong length ends this entry because v[0] to v[3] are read next.
    if (v.size() != 4) {
      out.push_back("\"lock_info\" entry " + quoted(entry) + " has " + std::to_string(v.size()) +
                    " numbers, expected 4 (x, y, colour, count)");
      continue;
    }
    checkCoords("lock_info", entry, {v[0], v[1]}, out);
    // The same colour numbers as candyColor gives, from 1 for red to 6 for purple.
    if (v[2] < 1 || v[2] > 6) out.push_back("\"lock_info\" entry " + quoted(entry) + ": colour must be 1..6");
    if (v[3] < 0) out.push_back("\"lock_info\" entry " + quoted(entry) + ": count must not be negative");
  }

  for (const auto& entry : componentsSeparatedByString(map.property("splitter_info"), ";")) {
    auto colon = entry.find(':');
    if (colon == std::string::npos) {
      out.push_back("\"splitter_info\" entry " + quoted(entry) + " has no \":\" after its list number");
      continue;
    }
    int list = toInt(entry.substr(0, colon));
    // The isInteger test is needed because text such as "x" reads as 0, which is inside the range
    // of list numbers.
    if (list < 0 || list > 2 || !isInteger(entry.substr(0, colon)))
      out.push_back("\"splitter_info\" entry " + quoted(entry) + ": list number must be 0..2");
    auto v = ints(entry.substr(colon + 1));
    // A wrong group size does not end the entry: the numbers are all board coordinates, so they
    // can still be checked one by one.
    if (v.size() % 4 != 0)
      out.push_back("\"splitter_info\" entry " + quoted(entry) + ": numbers come in groups of four");
    checkCoords("splitter_info", entry, v, out);
  }

  checkTypes("target_index", ints(map.property("target_index")), out);
  checkTypes("rocket_maintarget_info", ints(map.property("rocket_maintarget_info")), out);
  for (int n : ints(map.property("target_count")))
    if (n < 0) {
      out.push_back("\"target_count\" must not be negative");
      break;
    }

  std::string boss = map.property("boss_mode");
  if (!boss.empty()) {
    // The types sit inside the third item and are joined by "&", because a comma there would split
    // them into more items: "3,2,97&98" is period 3, count 2 and the types 97 and 98.
    auto items = componentsSeparatedByString(boss, ",");
    if (items.size() != 3) {
      out.push_back("\"boss_mode\" needs three items: period, count, types separated by \"&\"");
    } else {
      if (toInt(items[0]) < 0 || toInt(items[1]) < 0) out.push_back("\"boss_mode\" numbers must not be negative");
      auto types = ints(items[2], "&");
      if (types.empty()) out.push_back("\"boss_mode\" names no piece types to throw");
      checkTypes("boss_mode", types, out);
    }
  }
  return out;
}

// Advice on levels that load but play badly or oddly. It does not assume that checkLevelMap found
// nothing, so it tests sizes and coordinates again where it needs them.
std::vector<std::string> lintLevelMap(const eng::TmxMap& map) {
  Problems out;
  if (overlongProperty(map)) return out;  // the checks report it
  if (map.width() <= LEVEL_GRID_SIZE && map.height() <= LEVEL_GRID_SIZE) checkBelts(map, nullptr, &out);
  if (!isInteger(map.property("moves")) || toInt(map.property("moves")) < 1)
    out.push_back("\"moves\" should be a positive number of moves");
  const char* listProps[] = {"ColorProbability", "Color_Special", "scores", "target_index", "target_count",
                             "rocket_maintarget_info"};
  // The break leaves the inner loop alone: one message for each property, and the remaining
  // properties are still looked at.
  for (const char* p : listProps)
    for (const auto& item : componentsSeparatedByString(map.property(p), ","))
      if (!isInteger(item)) {
        out.push_back(quoted(p) + ": item " + quoted(item) + " is not a number (it reads as 0)");
        break;
      }
  // Cells under a lock back are never refilled, so each needs a placed piece
  // (except where a lock stands).
  {
    // Shift 1 makes an occupied jewel cell 1 or more, while an empty one stays -1; the count below
    // depends on that difference.
    LevelGrid jewels, lock;
    layerGrid(map, "jewels", 1, jewels);
    std::set<int> lockCells;
    for (const auto& entry : componentsSeparatedByString(map.property("lock_info"), ";")) {
      auto v = ints(entry);
      // A lock's cell is stored as row * 11 + column, so "3,5,..." becomes 5 * 11 + 3 = 58. The
      // count below must build the same number. Short entries and coordinates off the board are
      // left to checkLevelMap.
      if (v.size() >= 2 && inBoard(v[0]) && inBoard(v[1])) lockCells.insert(v[1] * LEVEL_GRID_SIZE + v[0]);
    }
    for (int k = 0; k < LEVEL_LOCK_LAYERS && map.findLayer("lock_back" + std::to_string(k)); ++k) {
      // layerGrid clears `lock` each time, so cells of one lock group are not counted again for
      // the next.
      layerGrid(map, ("lock_back" + std::to_string(k)).c_str(), 1, lock);
      int empty = 0;
      // Counts cells that are chained, have no piece and hold no lock. They are added up into one
      // message per group.
      for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
        for (int r = 0; r < LEVEL_GRID_SIZE; ++r)
          if (lock[c][r] >= 0 && jewels[c][r] < 0 && !lockCells.count(r * LEVEL_GRID_SIZE + c)) ++empty;
      if (empty)
        out.push_back("lock group " + std::to_string(k) + ": " + std::to_string(empty) +
                      " cells without a piece in \"jewels\" stay empty (chained cells are not refilled)");
    }
  }
  // A hit lights a candle (36 -> 37); only lit candles leave the board and reach the goal panel.
  for (int t : ints(map.property("target_index")))
    if (t == 36) {
      out.push_back("goal 36 (unlit candle) can never be met: candles leave the board lit, so the goal is 37");
      break;
    }
  auto scores = ints(map.property("scores"));
  // Starts at the second score, so a list of none or one gives no message. Equal neighbours pass;
  // 100,300,200 is reported at the third.
  for (size_t i = 1; i < scores.size(); ++i)
    if (scores[i] < scores[i - 1]) {
      out.push_back("\"scores\" should not decrease");
      break;
    }
  if (map.findLayer("blocks") == nullptr) out.push_back("no \"blocks\" layer: the board has no cells");
  // A boss level is told apart by its two goal lists having different lengths, so a difference
  // without "boss_mode" is suspicious. Levels with a "fishes" property are exempt from this test.
  if (!map.hasProperty("fishes") && map.property("boss_mode").empty() &&
      componentsSeparatedByString(map.property("target_index"), ",").size() !=
          componentsSeparatedByString(map.property("target_count"), ",").size())
    out.push_back("\"target_index\" and \"target_count\" differ in length but there is no \"boss_mode\"");
  // The reverse case: with "boss_mode" set, "1,2" against "10,20" has equal lengths and would not
  // be taken for a boss level.
  if (!map.property("boss_mode").empty() &&
      componentsSeparatedByString(map.property("target_index"), ",").size() ==
          componentsSeparatedByString(map.property("target_count"), ",").size())
    out.push_back("boss level: \"target_count\" must differ in length from \"target_index\" to be classified as boss");
  return out;
}
