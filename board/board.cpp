// GameBoard lifecycle and grids: creation, the process-wide grids and lists,
// object lookup by kind and cell, neighbour cells and object creation.

#include "board/game_board.hpp"

#include "board/board_internal.hpp"

// These process-wide grids, one per object kind, and the two candy lists hold the pieces that the
// board's source files work on, while g_this points at the board that currently owns them. A board
// takes them over in init, fills them through createObject and empties them in its destructor if
// it is still the owner. Questions about a cell's layout go to the level record instead, through
// layerValue, and answer -1 while no level is set. Waits started by runAfter are counted in
// m_nPendingTimers.
std::array<ObjectGrid, OBJECT_KIND_COUNT> g_pObjects;
std::vector<eng::Ref<CandyBlock>> g_pDeletedCandys;
std::vector<eng::Ref<CandyBlock>> g_pCreatedCandys;
bool g_bInit = false;

GameBoard* GameBoard::g_this = nullptr;

namespace {
GameScreenLink* s_gameScreen = nullptr;
}

// The link is a plain pointer that the board does not own, and it may be null, so callers test
// gameScreen() before using it.
void GameBoard::setGameScreen(GameScreenLink* screen) { s_gameScreen = screen; }
GameScreenLink* GameBoard::gameScreen() { return s_gameScreen; }

eng::Ref<GameBoard> GameBoard::create() { return eng::createInit<GameBoard>(); }

bool GameBoard::init() {
    if (!eng::Layer::init()) return false;
    for (auto& grid : g_pObjects) grid.clear();
    m_pHintNodes.clear();
    g_pDeletedCandys.clear();
    g_pCreatedCandys.clear();
    m_arrConveyor.clear();
    m_arrLockGroups.clear();
    m_arrBossCells.clear();
    m_arrBossTypes.clear();
    m_arrClearedCells.clear();
    m_arrFlyingToTarget.clear();
    m_pLevel.reset();
    // From here on an older board that is destroyed late finds g_this pointing elsewhere and
    // leaves the grids alone.
    g_this = this;
    m_bBusy = false;
    m_pSelected = nullptr;
    m_nMoveState = 0;
    setTouchMode(eng::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

GameBoard::~GameBoard() {
    // Scheduled callbacks such as those of runAfter capture a raw this, so they are cancelled
    // before any member is torn down.
    unscheduleAllCallbacks();
    // The grids outlive the board; drop the pieces it owned, unless a newer
    // board already took them over.
    if (g_this == this) {
        for (auto& grid : g_pObjects) grid.clear();
        g_pDeletedCandys.clear();
        g_pCreatedCandys.clear();
    }
    m_pHintNodes.clear();
    m_pSelected = nullptr;
    m_pTarget = nullptr;
    removeAllChildren(true);
    if (g_this == this) g_this = nullptr;
}

void GameBoard::onEnter() {
    eng::Layer::onEnter();
    eng::Node::resume();
}

bool GameBoard::isExistsObject(int kind, CandyBlock* piece) const {
    if (kind < 0 || kind >= OBJECT_KIND_COUNT) return false;
    return g_pObjects[kind].contains(piece);
}

int GameBoard::getPos(int index, int dir) const {
    switch (dir) {
    case DIR_UP: return index + BOARD_SIZE > CELL_COUNT - 1 ? -1 : index + BOARD_SIZE;
    case DIR_DOWN: return index - BOARD_SIZE < 0 ? -1 : index - BOARD_SIZE;
    case DIR_LEFT: return cellCol(index) == 0 ? -1 : index - 1;
    case DIR_RIGHT: return cellCol(index) == BOARD_SIZE - 1 ? -1 : index + 1;
    default: return 0;
    }
}

// Scale and map size are read at the moment of the call, so both must be set first. A map 1000
// units wide at scale 0.5 puts the board's origin 250 units left of p.
void GameBoard::setCenterPos(eng::Vec2 p) {
    eng::Size size = m_pMap ? m_pMap->getContentSize() : eng::Size(BOARD_SIZE * CELL_SIZE, BOARD_SIZE * CELL_SIZE);
    setPosition(p - eng::Vec2(size.width * getScaleX(), size.height * getScaleY()) / 2.0f);
}

void GameBoard::selfRemove(eng::Node* node) {
    if (node) node->removeFromParent(true);
}

CandyBlock* GameBoard::createObject(int kind, int type, int index) {
    if (kind < 0 || kind >= OBJECT_KIND_COUNT) return nullptr;
    if (CandyBlock* old = g_pObjects[kind].get(index)) {
        // Leaving the parent and the grid may each drop a reference, so this one keeps the old
        // piece alive until both are done.
        eng::Ref<CandyBlock> keep(old);
        old->removeAllChildren(true);
        if (old->m_pMaskMark) {
            old->m_pMaskMark->removeFromParent(true);
            old->m_pMaskMark = nullptr;
        }
        old->removeFromParent(true);
        g_pObjects[kind].remove(index);
    }
    auto piece = CandyBlock::create();
    if (!piece) return nullptr;
    // Added first so that the mask marker and the grid see a live board child.
    addChild(piece, kind);
    piece->initWithIndex(type, index, 0);
    // initWithIndex registered it under its catalogue kind; a level piece of
    // another kind lives in the grid it was asked for.
    int own = CandyBlock::kindOf(type);
    // The piece must leave its catalogue grid, or it would be found under two kinds at once.
    if (own != kind) g_pObjects[own].removeIf(index, piece.get());
    g_pObjects[kind].set(index, piece.get());
    return piece.get();
}

namespace {
int layerValue(const LevelRecord* level, int (LevelRecord::*grid)[BOARD_SIZE][BOARD_SIZE], int index) {
    if (!level || index < 0 || index >= CELL_COUNT) return -1;
    // The level layers are indexed column first, then row.
    return (level->*grid)[cellCol(index)][cellRow(index)];
}
}  // namespace

int GameBoard::cellBlocks(int index) const { return layerValue(m_pLevel.get(), &LevelRecord::nBlocks, index); }
int GameBoard::cellJewels(int index) const { return layerValue(m_pLevel.get(), &LevelRecord::nJewels, index); }
int GameBoard::cellChannels(int index) const { return layerValue(m_pLevel.get(), &LevelRecord::nChannels, index); }
int GameBoard::cellBottom(int index) const { return layerValue(m_pLevel.get(), &LevelRecord::nBottom, index); }
int GameBoard::cellConveyor(int index) const { return layerValue(m_pLevel.get(), &LevelRecord::nConveyor, index); }
int GameBoard::cellConveyorInOut(int index) const {
    return layerValue(m_pLevel.get(), &LevelRecord::nConveyorInOut, index);
}
// onBoard comes first because a column past the edge could otherwise turn into the index of a cell
// in another row.
bool GameBoard::cellExists(int col, int row) const {
    return onBoard(col, row) && cellBlocks(cellIndex(col, row)) >= 0;
}

void GameBoard::runAfter(float seconds, std::function<void()> fn) {
    // A new serial number in each key keeps waits that overlap from sharing one.
    std::string key = "after" + std::to_string(++m_nTimerSerial);
    ++m_nPendingTimers;
    scheduleOnce(
        [this, fn = std::move(fn)](float) {
            // Lowered before fn runs, so fn no longer sees its own wait as pending and may start
            // another with runAfter.
            --m_nPendingTimers;
            fn();
        },
        seconds, key);
}
