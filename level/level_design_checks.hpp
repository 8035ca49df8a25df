#pragma once
// Design checks of a level that loads: what play would find the hard way.
// Each finding is one sentence naming the cell or goal; the designer judges.
#include <string>
#include <vector>

namespace eng {
class TmxMap;
}
struct LevelRecord;

// Cells no piece can reach while the blocks, traps, chained cells and the
// nets a bee throws around itself stand above them (the refill's own rules: straight and diagonal sources, walls,
// channels); such a cell stays empty until they break.
std::vector<std::string> unreachableCells(const LevelRecord& level);

// Traps laid over a piece that never matches (a block, a cake, a dead
// weight...): only blasts break them, and a trapped cake never falls.
std::vector<std::string> trappedBlocks(const LevelRecord& level);

// A map the game screen shows below the usual scale: the board area and the
// fit of its mode (board_fit.hpp: the boss bar's strip, the cake exits), with
// the columns and rows that would stand outside that area at the usual scale.
std::vector<std::string> cellsOffScreen(const eng::TmxMap& map, const LevelRecord& level);

// Goals that no play can meet: a colour nothing draws, more covers, traps,
// sandwiches, candles or fish asked for than the board holds.
std::vector<std::string> unmeetableGoals(const eng::TmxMap& map, const LevelRecord& level);

// All of the above.
std::vector<std::string> designCheckLevel(const eng::TmxMap& map, const LevelRecord& level);
