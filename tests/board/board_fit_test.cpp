// The board's scale on the game screen: every cell of every map size the
// level files use lies inside the free area, at the usual scale when it fits.
#include <gtest/gtest.h>

#include "board/board_fit.hpp"

namespace {

struct FitCase {
    int columns, rows;
    bool boss;
    float rowsBelow;
    float scale;  // expected
};

const FitCase kCases[] = {
    {9, 9, false, 0, BOARD_USUAL_SCALE},
    {10, 9, false, 0, BOARD_USUAL_SCALE},
    {11, 7, false, 0, 640.0f / (11 * CELL_SIZE)},      // too wide: the screen's width decides
    {9, 10, false, 0, BOARD_USUAL_SCALE},              // 10 rows still fit at 0.49
    {9, 10, true, 0, 586.0f / (10 * CELL_SIZE)},       // not with the boss bar's strip
    {9, 11, false, 0, 634.0f / (11 * CELL_SIZE)},      // 11 rows: the height decides
    {11, 11, false, 0, 634.0f / (11 * CELL_SIZE)},
    {9, 10, false, CAKE_EXIT_ROWS, 634.0f / (10.6f * CELL_SIZE)},  // cake exits under the bottom row
    {11, 10, true, 0, 640.0f / (11 * CELL_SIZE)},       // both too large: the tighter one decides
    {0, -3, false, 0, BOARD_USUAL_SCALE},              // nonsense sizes read as one cell
};

TEST(BoardFitTest, EveryCellInsideTheFreeAreaAtTheUsualScaleWhenItFits) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << (c.boss ? " boss" : "")
                                        << " below " << c.rowsBelow);
        const BoardArea area = boardAreaFor(c.boss);
        const BoardFit fit = fitBoard(c.columns, c.rows, area, c.rowsBelow);
        EXPECT_NEAR(fit.scale, c.scale, 1e-5f);
        const int columns = std::max(1, c.columns), rows = std::max(1, c.rows);
        const float cell = CELL_SIZE * fit.scale;
        for (int col = 0; col < columns; ++col)
            for (int row = 0; row < rows; ++row) {
                const float x0 = fit.left + col * cell, y0 = fit.bottom + row * cell;
                ASSERT_GE(x0, area.left - 0.01f) << col << "," << row;
                ASSERT_LE(x0 + cell, area.right + 0.01f) << col << "," << row;
                ASSERT_GE(y0, area.bottom - 0.01f) << col << "," << row;
                ASSERT_LE(y0 + cell, area.top + 0.01f) << col << "," << row;
            }
        // The decoration under the bottom row fits too, and the map is centred across.
        EXPECT_GE(fit.bottom - c.rowsBelow * cell, area.bottom - 0.01f);
        EXPECT_NEAR(fit.left + columns * cell / 2, (area.left + area.right) / 2, 0.01f);
    }
}

}  // namespace
