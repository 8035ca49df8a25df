// GameBoard conveyors: finding the belts and their portals at level start, and
// shifting everything on them one cell after a move.

#include <algorithm>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

using eng::Vec2;

namespace {

// Belts are read from two level layers, tiles 0 to 11 and markers 0 to 3, which are turned into
// one-cell steps here. At level start createConveyorPath follows each belt from its start and
// stores start and end as a pair in m_arrConveyor. After a move processConveyor shifts the pieces
// along the tiles and uses those pairs to bring pieces from a belt's end back to its start, so the
// paths must have been built first.
Vec2 tileDirection(int tile) {
    static const int dirs[12][2] = {{1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {0, 1},
                                    {0, 1}, {1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    if (tile < 0 || tile > 11) return Vec2(0, 0);
    return Vec2(dirs[tile][0], dirs[tile][1]);
}

// Marker 1 gives (0, -1), one row down; a value outside 0 to 3 gives no direction.
Vec2 markerDirection(int marker) {
    static const int dirs[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    if (marker < 0 || marker > 3) return Vec2(0, 0);
    return Vec2(dirs[marker][0], dirs[marker][1]);
}

// The cell `dir` leads to from `index`, or -1 off the board.
int stepCell(int index, Vec2 dir) {
    const int c = cellCol(index) + static_cast<int>(dir.x), r = cellRow(index) + static_cast<int>(dir.y);
    return onBoard(c, r) ? cellIndex(c, r) : -1;
}

// Pieces of these kinds ride the belt; objects of other kinds stay in their cells.
const int kBeltKinds[4] = {KIND_CANDY, KIND_BLOCK, KIND_MASK, KIND_BEE};

}  // namespace

bool GameBoard::isExistsConveyor() const {
    for (int i = 0; i < CELL_COUNT; ++i)
        if (cellConveyor(i) >= 0) return true;
    return false;
}

void GameBoard::createConveyorPath() {
    auto portal = [this](int cell, int marker) {
        auto s = pieces::spriteOrEmpty("Glacey_res/pic/jewels_common/12_conveyor_portal_right.png");
        Vec2 m = markerDirection(marker);
        // The end of a belt may carry no marker. A marker of -1 then gives rotation 0 and, through
        // markerDirection, no offset.
        s->setRotation(std::max(0, marker) * 90.0f);
        s->setPosition(Vec2((cellCol(cell) + 0.5f) * CELL_SIZE - 10 * m.x, (cellRow(cell) + 0.5f) * CELL_SIZE - 10 * m.y));
        addChild(s, 6);
    };
    for (int start = 0; start < CELL_COUNT; ++start) {
        const int tile = cellConveyor(start), marker = cellConveyorInOut(start);
        // A belt starts where marker and tile point the same way: tile 0 with marker 0 is a start,
        // tile 2 with marker 0 is not.
        if (tile < 0 || marker < 0 || !(tileDirection(tile) == markerDirection(marker))) continue;
        int cur = start;
        // A belt never visits a cell twice; the bound stops a looped layout.
        for (int steps = 0; steps < CELL_COUNT; ++steps) {
            const int next = stepCell(cur, tileDirection(cellConveyor(cur)));
            if (next < 0 || next == start || cellConveyor(next) < 0) break;
            cur = next;
            // Tested after the step, so the marked cell itself becomes the end of the belt.
            if (cellConveyorInOut(next) >= 0) break;
        }
        portal(start, marker);
        // Starts sit at even positions and ends at odd ones; isEnd and the wrap loop in
        // processConveyor rely on this order.
        m_arrConveyor.push_back(start);
        m_arrConveyor.push_back(cur);
        portal(cur, cellConveyorInOut(cur));
    }
}

void GameBoard::processConveyor() {
    m_dicReserved.clear();
    struct Move {
        eng::Ref<CandyBlock> piece;
        int to;
        int wrapFrom;  // -1 unless the piece wraps from a belt end to its start
    };
    std::vector<Move> moves;
    std::vector<int> cells;
    auto isEnd = [this](int cell) {
        for (size_t i = 1; i < m_arrConveyor.size(); i += 2)
            if (m_arrConveyor[i] == cell) return true;
        return false;
    };
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const int tile = cellConveyor(cell);
        // End cells are left to the wrap loop below, which sends their pieces to the start.
        if (tile < 0 || isEnd(cell)) continue;
        const int marker = cellConveyorInOut(cell);
        if (marker >= 0 && !(markerDirection(marker) == tileDirection(tile))) continue;
        const int to = stepCell(cell, tileDirection(tile));
        if (to < 0) continue;
        cells.push_back(cell);
        for (int kind : kBeltKinds)
            if (CandyBlock* p = getObject(kind, cell)) moves.push_back({eng::Ref<CandyBlock>(p), to, -1});
    }
    for (size_t i = 0; i + 1 < m_arrConveyor.size(); i += 2) {
        const int start = m_arrConveyor[i], end = m_arrConveyor[i + 1];
        // A belt of one cell has its start as its end, so nothing wraps.
        if (start == end) continue;
        cells.push_back(end);
        for (int kind : kBeltKinds)
            if (CandyBlock* p = getObject(kind, end)) moves.push_back({eng::Ref<CandyBlock>(p), start, end});
    }
    // All cells are emptied before any piece is placed. On a belt A, B, C the piece from A goes to
    // B; clearing B after that would wipe out the newcomer. The references in moves keep the
    // pieces alive meanwhile.
    for (int cell : cells)
        for (int kind : kBeltKinds) g_pObjects[kind].remove(cell);
    for (auto& m : moves) {
        // The piece is in no grid now, so it must not claim its old cell.
        m.piece->m_nIndex = -1;
        m.piece->stopAllActions();
        m.piece->go(m.to, 0.4f, false);
        if (m.wrapFrom >= 0) m.piece->goFromOutToInOfConveyor(0.2f, m.wrapFrom, m.to);
    }
    if (!moves.empty()) {
        delay(0.6f);
        board_internal::playEffect(board_internal::EFFECT_SNAIL_MOVE, -1);
    }
}
