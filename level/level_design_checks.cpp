// Design checks: refill reach, fit on the screen, goals that cannot be met.
#include "level/level_design_checks.hpp"

#include <cctype>
#include <cstdio>
#include <map>

#include "app/text_list.hpp"
#include "board/board_fit.hpp"
#include "engine/tmx_map.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_classification.hpp"
#include "level/level_record.hpp"
#include "level/refill_rules.hpp"

namespace {

// Inspects a loaded level for things that make it play badly and returns them as sentences,
// changing nothing. designCheckLevel runs the four checks in turn and joins their findings. The
// refill check asks ReachModel whether each cell can be traced up to a spawn point, while the
// others scan the grids, the goal lists and the screen fit. Checks that take both a map and a
// record need the record built from that same map, since they combine numbers from the two.
std::string cellText(int c, int r) { return "cell " + std::to_string(c) + "," + std::to_string(r); }

bool inGrid(int c, int r) { return c >= 0 && r >= 0 && c < LEVEL_GRID_SIZE && r < LEVEL_GRID_SIZE; }

// Cells off the board read as -1, just like cells without a tile, so callers can ask about any
// neighbour without a bounds test.
int at(const LevelGrid& g, int c, int r) { return inGrid(c, r) ? g[c][r] : -1; }

// The refill's search with every cell at rest: a cell is fed when a chain of
// open sources leads from it up to a spawn point (a cell with no source).
struct ReachModel {
    // A reference, so the record must outlive the model. The memo is valid only while the record's
    // grids stay unchanged.
    const LevelRecord& lv;
    std::map<int, int> memo;  // cell -> 0 in progress / unfed, 1 fed

    bool exists(int c, int r) const { return at(lv.nBlocks, c, r) >= 0; }
    bool rightWall(int c, int r) const { return at(lv.nWallRight, c, r) >= 0; }
    bool topWall(int c, int r) const { return at(lv.nWallTop, c, r) >= 0; }
    bool channel(int c, int r) const { return at(lv.nChannels, c, r) >= 0; }

    // A bee traps the plain pieces on the eight cells around it.
    bool beeNet(int c, int r) const {
        // A cell with a conveyor tile is exempt from the net, even right beside a bee.
        if (at(lv.nConveyor, c, r) >= 0) return false;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if ((dc || dr) && at(lv.nBees, c + dc, r + dr) >= 0) return true;
        return false;
    }

    // Pieces that never move while they stand: blocks, trapped pieces, chained cells.
    bool solid(int c, int r) const {
        const int t = at(lv.nJewels, c, r);
        // The range test must come first, since t indexes g_CandyInfos and is -1 for a cell with
        // no piece.
        if (t > 0 && t < CANDY_TYPE_COUNT && g_CandyInfos[t].nKind == KIND_BLOCK) return true;
        if (at(lv.nMasks, c, r) >= 0 || beeNet(c, r)) return true;
        // The second bound keeps k inside nLockBack whatever the count says.
        for (int k = 0; k < lv.nLockBackCount && k < LEVEL_LOCK_LAYERS; ++k)
            if (at(lv.nLockBack[k], c, r) >= 0) return true;
        return false;
    }

    bool fed(int c, int r) {
        // Unique per board cell: column 2, row 3 gives 3 * 11 + 2 = 35, and the keys run from 0 to
        // 120.
        const int key = r * LEVEL_GRID_SIZE + c;
        if (auto it = memo.find(key); it != memo.end()) return it->second == 1;
        // The entry is written before the search so that a cell met again during its own search
        // reads as unfed.
        memo[key] = 0;  // a cycle feeds nothing
        const bool result = search(c, r);
        memo[key] = result ? 1 : 0;
        return result;
    }

    // Tries the sources in order and stops at the first that is fed. Each source lies one row
    // higher, so the recursion ends at the top row at the latest. The cell itself is not tested
    // for being solid; callers do that.
    bool search(int col, int row) {
        struct Source {
            int c, r;
            bool diagonal, closed;
        };
        auto right = [this](int c, int r) { return rightWall(c, r); };
        auto top = [this](int c, int r) { return topWall(c, r); };
        // The straight source must stay first, because a channel cell looks at entry 0 only and so
        // never draws from a diagonal.
        const Source sources[3] = {
            {col, row + 1, false, topWall(col, row)},
            {col - 1, row + 1, true, diagonalSourceClosed(col, row, -1, right, top)},
            {col + 1, row + 1, true, diagonalSourceClosed(col, row, +1, right, top)},
        };
        // Tells "sources exist but none delivers" from "no source at all"; only the second makes
        // the cell a spawn point.
        bool considered = false;
        const int count = channel(col, row) ? 1 : 3;
        for (int s = 0; s < count; ++s) {
            const Source& src = sources[s];
            if (src.closed) {
                considered = true;  // as the refill counts it, even off the board
                continue;
            }
            if (exists(src.c, src.r)) {
                considered = true;
                // A solid source still counts as considered. A cell with a block above it is
                // therefore not taken for a spawn point and depends on its diagonals.
                if (!solid(src.c, src.r) && fed(src.c, src.r)) return true;
                continue;
            }
            // A missing diagonal cell is ignored, while a missing cell straight above may still be
            // a channel that passes pieces down from higher up.
            if (src.diagonal) continue;
            if (channel(src.c, src.r)) {
                considered = true;
                if (fed(src.c, src.r)) return true;
            }
        }
        // Example: cell 4,10 without walls has its three sources in row 11, off the board. None is
        // closed, exists or is a channel, so considered stays false and the cell is fed. A wall on
        // its top edge would set considered and leave it unfed.
        return !considered;  // no source at all: new pieces start above it
    }
};

std::vector<int> ints(const std::string& text) {
    std::vector<int> out;
    for (const auto& item : componentsSeparatedByString(text, ",")) out.push_back(toInt(item));
    return out;
}

// Whether a placed piece of type `placed` becomes `goal` on its way off the
// board (a double cover turns single, a candle is lit, a sandwich loses layers).
bool becomes(int placed, int goal) {
    // The placed type itself counts as a match. The walk ends at a type outside the table, and the
    // step limit ends it if the nNextType links form a loop.
    for (int t = placed, steps = 0; t > 0 && t < CANDY_TYPE_COUNT && steps < 8; t = g_CandyInfos[t].nNextType, ++steps)
        if (t == goal) return true;
    return false;
}

// Goal families that only come from what the level places.
bool placedOnly(int t) {
    // The range tests rely on each family having consecutive type numbers, so a new type placed
    // inside a range joins that family.
    return (t >= CANDY_SANDWICH_0 && t <= CANDY_CANDLE_LIT) || t == CANDY_COVER_1 || t == CANDY_COVER_2 ||
           (t >= CANDY_MASK_1 && t <= CANDY_MASK_3) || (t >= CANDY_PINATA_RED_1 && t <= CANDY_PINATA_PURPLE_3) ||
           (t >= CANDY_JEWEL_BLOCK_RED_1 && t <= CANDY_JEWEL_BLOCK_PURPLE_3);
}

}  // namespace

std::vector<std::string> unreachableCells(const LevelRecord& level) {
    std::vector<std::string> out;
    // One model serves the whole scan, so cells that share a source chain reuse its memo. Solid
    // cells are skipped because they are the obstacles, not the cells waiting for a piece.
    ReachModel model{level, {}};
    for (int r = 0; r < LEVEL_GRID_SIZE; ++r)
        for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
            if (model.exists(c, r) && !model.solid(c, r) && !model.fed(c, r))
                out.push_back(cellText(c, r) +
                              " can never be refilled while the blocks, traps, chained cells or bee nets above it stand");
    return out;
}

std::vector<std::string> cellsOffScreen(const eng::TmxMap& map, const LevelRecord& level) {
    // The game screen's own placement (GameLayer::placeBoard) for the level's mode.
    const LEVEL_TYPE mode = classifyLevel(map);
    const BoardArea area = boardAreaFor(mode == LEVEL_BOSS);
    const float below = mode == LEVEL_CAKE ? CAKE_EXIT_ROWS : 0.0f;
    const BoardFit fit = fitBoard(map.width(), map.height(), area, below);
    if (fit.scale >= BOARD_USUAL_SCALE) return {};
    // The real fit is smaller than usual here, so the board is placed again at the usual scale to
    // find out which columns and rows force the shrinking.
    const BoardFit usual = centreBoard(map.width(), map.height(), area, below, BOARD_USUAL_SCALE);
    const float cell = CELL_SIZE * BOARD_USUAL_SCALE;
    // Absorbs float rounding, so a column ending exactly on the edge is not reported.
    constexpr float SLACK = 0.01f;
    // Each column and row that sticks out, named by its first cell.
    std::string cells;
    // Serves both axes: i is the column or row being tested, and j walks along it to the first
    // cell that exists. A column or row without such a cell is left unnamed, which is why cells
    // can end up empty.
    auto sticksOut = [&](bool columns, float origin, float low, float high) {
        for (int i = 0; i < LEVEL_GRID_SIZE; ++i) {
            const float at = origin + i * cell;
            if (at >= low - SLACK && at + cell <= high + SLACK) continue;
            for (int j = 0; j < LEVEL_GRID_SIZE; ++j) {
                const int c = columns ? i : j, r = columns ? j : i;
                if (level.nBlocks[c][r] < 0) continue;
                cells += (cells.empty() ? "" : ", ") + std::string(columns ? "column " : "row ") + std::to_string(i) +
                         " from " + cellText(c, r);
                break;
            }
        }
    };
    sticksOut(true, usual.left, area.left, area.right);
    sticksOut(false, usual.bottom, area.bottom, area.top);
    char scale[64];
    std::snprintf(scale, sizeof scale, "%.3f, not the usual %.2f,", fit.scale, BOARD_USUAL_SCALE);
    std::string modeName = levelTypeName(mode);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& ch : modeName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string room = std::to_string(static_cast<int>(area.width())) + " x " +
                             std::to_string(static_cast<int>(area.height())) + "-unit board area of a " + modeName +
                             " level" + (below > 0 ? " with the cake exits under it" : "");
    const std::string size = std::to_string(map.width()) + " x " + std::to_string(map.height());
    if (cells.empty())
        return {"the " + size + " map is shown at scale " + scale + " to fit the " + room +
                "; only its empty edge columns or rows do not fit"};
    return {"the " + size + " map is shown at scale " + scale + " to fit the " + room + "; at the usual scale " +
            cells + " would stand partly outside it"};
}

std::vector<std::string> unmeetableGoals(const eng::TmxMap& map, const LevelRecord& level) {
    std::vector<std::string> out;
    const auto types = ints(map.property("target_index"));
    const auto counts = ints(map.property("target_count"));
    if (types.size() != counts.size()) return out;  // a boss level counts deliveries, not pieces
    std::vector<std::vector<int>> fishes;
    for (const auto& entry : componentsSeparatedByString(map.property("fishes"), ";")) fishes.push_back(ints(entry));
    for (size_t g = 0; g < types.size(); ++g) {
        const int t = types[g], need = counts[g];
        if (need <= 0 || t <= 0 || t >= CANDY_TYPE_COUNT) continue;
        int available = -1;  // -1: the game makes more as it goes
        // Weight entry t - 1 belongs to type t. With a weight of zero no new piece of that colour
        // is drawn, so only placed ones count: a goal of 5 with 3 on the board is reported.
        if (t >= CANDY_RED && t <= CANDY_PURPLE && level.nColorWeights[t - 1] <= 0) {
            available = 0;
            for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
                for (int r = 0; r < LEVEL_GRID_SIZE; ++r)
                    if (level.nJewels[c][r] == t) ++available;
        } else if (t == CANDY_FISH_1 || t == CANDY_FISH_2) {
            available = 0;
            // The first number of a fish entry counts up from CANDY_COVER_2, so an entry starting
            // with 1 is type CANDY_COVER_2 + 1.
            for (const auto& f : fishes)
                if (!f.empty() && f[0] + CANDY_COVER_2 == t) ++available;
        } else if (placedOnly(t)) {
            available = 0;
            // Each placed tile counts once per goal if its chain passes through the goal type. A
            // double cover thus serves a goal for double covers and one for single covers.
            const LevelGrid* layers[] = {&level.nJewels, &level.nCovers, &level.nMasks};
            for (const LevelGrid* grid : layers)
                for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
                    for (int r = 0; r < LEVEL_GRID_SIZE; ++r)
                        if ((*grid)[c][r] > 0 && becomes((*grid)[c][r], t)) ++available;
        }
        if (available >= 0 && available < need)
            out.push_back("goal " + std::to_string(t) + " asks for " + std::to_string(need) + " but the level can give only " +
                          std::to_string(available));
    }
    return out;
}

std::vector<std::string> trappedBlocks(const LevelRecord& level) {
    std::vector<std::string> out;
    for (int r = 0; r < LEVEL_GRID_SIZE; ++r)
        for (int c = 0; c < LEVEL_GRID_SIZE; ++c) {
            // Only plain and special candies take part in matches.
            const int t = level.nJewels[c][r];
            // A trap over a cell with no piece gives no finding, as t is then -1.
            if (level.nMasks[c][r] >= 0 && t > CANDY_PURPLE_CROSS && t < CANDY_TYPE_COUNT)
                out.push_back(cellText(c, r) + ": a trap over piece " + std::to_string(t) +
                              ", which never takes part in a match; only blasts break it");
        }
    return out;
}

std::vector<std::string> designCheckLevel(const eng::TmxMap& map, const LevelRecord& level) {
    auto out = unreachableCells(level);
    auto trapped = trappedBlocks(level);
    out.insert(out.end(), trapped.begin(), trapped.end());
    // These two share one signature, so another check of a map and its record can join this list;
    // the order here is the order of the findings.
    for (auto* more : {&cellsOffScreen, &unmeetableGoals}) {
        auto found = more(map, level);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
