// CandyFish: a fish under covers; frees itself from grid 0 when its last
// cover is gone.

#include "pieces/candy_fish.hpp"

#include "board/game_board.hpp"
#include "pieces/piece_support.hpp"

eng::Ref<CandyFish> CandyFish::create() { return pieces::makeNode<CandyFish>(); }

bool CandyFish::init() {
    m_arrCells.clear();
    if (!CandyBlock::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void CandyFish::initWithIndex(int fishNumber, int quarterTurns, eng::Rect area, int key) {
    m_nType = fishNumber + 45;
    m_nFishKey = key;
    m_rcArea = area;
    auto texture = pieces::loadTexture(pieces::imageOf(m_nType));
    if (texture) setTexture(texture);
    const int x1 = static_cast<int>(area.origin.x), y1 = static_cast<int>(area.origin.y);
    const int x2 = x1 + static_cast<int>(area.size.width), y2 = y1 + static_cast<int>(area.size.height);
    m_ptCenter = eng::Vec2((x1 + x2) / 2.0f * CELL_SIZE + 64, (y1 + y2) / 2.0f * CELL_SIZE + 64);
    float width = (x2 - x1 + 1) * CELL_SIZE, height = (y2 - y1 + 1) * CELL_SIZE;
    if (quarterTurns % 2 != 0) std::swap(width, height);
    m_arrCells.clear();
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) m_arrCells.push_back(x + y * BOARD_SIZE);
    setRotation(quarterTurns * 90.0f);
    const eng::Size size = getContentSize();
    if (size.width > 0 && size.height > 0) setScale(width / size.width, height / size.height);
    setPosition(m_ptCenter);
}

void CandyFish::checkFishUp() {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    for (int cell : m_arrCells)
        if (board->getObject(KIND_COVER, cell)) return;
    eng::Ref<CandyFish> keep(this);
    g_pObjects[KIND_FISH].removeIf(m_nFishKey, this);
    fishUp();
}

// The swim to the goal icon belongs to the fish work; the fish stays put.
void CandyFish::fishUp() { setLocalZOrder(13); }
