#pragma once
// The refill's wall rule, shared by the board and the level checks: whether
// walls close the diagonal source (col + side, row + 1) of cell (col, row),
// side -1 above-left, +1 above-right. `rightWall(c, r)` and `topWall(c, r)`
// tell whether cell (c, r) has a wall on that edge.

template <class RightWall, class TopWall>
bool diagonalSourceClosed(int col, int row, int side, RightWall rightWall, TopWall topWall) {
    if (side < 0)
        return (rightWall(col - 1, row) && rightWall(col - 1, row + 1)) || (topWall(col, row) && topWall(col - 1, row)) ||
               (rightWall(col - 1, row) && topWall(col, row)) || (rightWall(col - 1, row + 1) && topWall(col - 1, row));
    return (rightWall(col, row + 1) && rightWall(col, row)) || (topWall(col, row) && topWall(col + 1, row)) ||
           (topWall(col, row) && rightWall(col, row)) || (rightWall(col, row + 1) && topWall(col + 1, row));
}
