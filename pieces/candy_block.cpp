// CandyBlock model: creation, re-typing for a type and cell, the picture, the
// lock label and the three "may this be destroyed" predicates.

#include "pieces/candy_block.hpp"

#include <cstdio>

#include "board/game_board.hpp"
#include "engine/label.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

eng::Ref<CandyBlock> CandyBlock::create() { return pieces::makeNode<CandyBlock>(); }

bool CandyBlock::init() {
    if (!eng::Sprite::init()) return false;
    m_nType = 0;
    m_nSpecial = 0;
    m_nBurstCount = 4;
    m_bMoving = false;
    m_bBeeReady = true;
    m_bCanFall = true;
    m_pLockLabel = nullptr;
    m_pMaskMark = nullptr;
    m_arrWallCells.clear();
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// The mask mark is a child of the board, so it is not among the children removed here; destroy()
// and destroySelf() take it down.
CandyBlock::~CandyBlock() {
    unscheduleAllCallbacks();
    removeAllChildren(true);
}

int CandyBlock::kindOf(int type) { return pieces::kindOf(type); }

Vec2 CandyBlock::cellCorner(int index) {
    return Vec2(cellCol(index) * CELL_SIZE, cellRow(index) * CELL_SIZE);
}

// Worked out from m_nIndex rather than the node's position, so a piece still travelling reports
// the cell it is registered for.
Vec2 CandyBlock::getRealPosition() const {
    return Vec2(cellCol(m_nIndex) * CELL_SIZE + 64, cellRow(m_nIndex) * CELL_SIZE + 64);
}

int CandyBlock::initWithIndex(int type, int index, float duration) {
    // Type and cell come first because go() below picks the grid from m_nType and drops the old
    // entry at m_nIndex.
    m_nType = type;
    m_nIndex = index;
    // destroy() reads this flag too: with no next type, a hit on such a piece returns 0 and leaves
    // it in place.
    if (type == 36 || type == 37 || type == 99 || type == 100) m_bCanFall = false;
    removeAllChildren(true);
    m_pLockLabel = nullptr;  // the label was a child and is gone with them
    setScale(1.0f);
    setOpacity(255);
    setVisible(true);
    m_nSpecial = 0;
    if (m_nBurstCount < 5) ++m_nBurstCount;

    int kind = kindOf(type);
    if (kind == 7 || kind == 8)
        setAnchorPoint(Vec2(-0.06f, -0.06f));
    else
        setAnchorPoint(Vec2(0, 0));

    setPosition(Vec2(cellCol(index) * CELL_SIZE, 1280));
    // With duration 0, go() takes the piece from y 1280 to its cell at once and clears m_bMoving.
    // A longer duration without cells would leave it claimed at 1280, waiting for a travel.
    go(index, duration, true, nullptr);

    m_arrWallCells.clear();
    if (kind == 7 || kind == 8) {
        int col = cellCol(index), row = cellRow(index);
        GameBoard* board = GameBoard::g_this;
        // Asked by column and row because index + 1 in the last column would already be the first
        // cell of the next row. Without a board the list stays empty.
        auto exists = [board](int c, int r) { return board && board->cellExists(c, r); };
        if (type % 2 == 1) {  // top wall: the cell above, then the cell itself
            if (exists(col, row + 1)) m_arrWallCells.push_back(index + BOARD_SIZE);
            if (exists(col, row)) m_arrWallCells.push_back(index);
        } else {  // right wall: the cell itself, then its right neighbour
            if (exists(col, row)) m_arrWallCells.push_back(index);
            if (exists(col + 1, row)) m_arrWallCells.push_back(index + 1);
        }
    }
    // Needs the old children gone and the position set by go(): it may add child sprites, and it
    // places the mask mark at getPosition(). The decorations follow because for some types they
    // hide the sprite's own picture.
    initTextureOfCandy();
    return initAnimationOfCandy();
}

void CandyBlock::initTextureOfCandy() {
    const std::string image = pieces::imageOf(m_nType);
    auto texture = pieces::loadTexture(image);
    if (m_nType == 99 || m_nType == 100 || m_nType == 101) {
        setTexture(eng::Ref<eng::Texture>());
        setContentSize(eng::Size(CELL_SIZE, CELL_SIZE));
        auto part = [&](eng::Rect rect, Vec2 pos, int z, int tag, Vec2 anchor) {
            auto s = texture ? eng::Sprite::createWithTexture(texture, rect) : eng::Sprite::create();
            if (!s) return;
            s->setAnchorPoint(anchor);
            s->setPosition(pos);
            addChild(s, z, tag);
        };
        part(eng::Rect(0, 0, 117, 117), Vec2(64, 64), 0, -1, Vec2(0.5f, 0.5f));
        if (m_nType != 101) {
            part(eng::Rect(112, 119, 85, 82), Vec2(64, 77), 0, -1, Vec2(0.5f, 0.5f));
        } else {
            part(eng::Rect(0, 118, 95, 81), Vec2(64, 64), 0, -1, Vec2(0.5f, 0.5f));
            part(eng::Rect(168, 0, 44, 73), Vec2(36, 29), 0, 100, Vec2(0.5f, 0));
            part(eng::Rect(121, 0, 44, 73), Vec2(92, 29), 0, 101, Vec2(0.5f, 0));
            part(eng::Rect(200, 75, 44, 68), Vec2(64, 64), 0, 102, Vec2(0.5f, 0));
        }
    } else {
        if (texture) {
            setTexture(texture);
            setTextureRect(eng::Rect(0, 0, CELL_SIZE, CELL_SIZE));
        } else {
            setTexture(eng::Ref<eng::Texture>());
            setContentSize(eng::Size(CELL_SIZE, CELL_SIZE));
        }
    }
    // Made once per piece: a mask re-typed to another mask keeps its mark. Since the board owns
    // the mark, moves have to be run on it separately.
    if (kindOf(m_nType) == 5 && !m_pMaskMark && GameBoard::g_this) {
        auto mark = pieces::spriteOrEmpty("Glacey_res/pic/jewels_common/block_mask_trapped1_s.png");
        mark->setPosition(getPosition());
        mark->setAnchorPoint(Vec2(0, 0));
        GameBoard::g_this->addChild(mark, 2);
        m_pMaskMark = mark.get();
    }
}

void CandyBlock::runCandyAction(int special) {
    m_nSpecial = special;
    // initWithIndex sets m_nSpecial back to 0; for type 30 initAnimationOfCandy then stores
    // SPECIAL_COLOR_WIPE again. Other values of special are stored without a change of type.
    if (m_nType >= 1 && m_nType <= 24 && special == SPECIAL_COLOR_WIPE)
        initWithIndex(30, m_nIndex, 0);
    else if (special == SPECIAL_ROCKET)
        initWithIndex(29, m_nIndex, 0);
}

void CandyBlock::setLockInfo(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    if (!m_pLockLabel) {
        auto label = pieces::makeLabel(text, 60);
        if (!label) return;
        label->setPosition(Vec2(64, 60));
        label->setScaleX(0.9f);
        addChild(label, 1);
        m_pLockLabel = label.get();
    }
    pieces::setLabelText(m_pLockLabel, text);
    m_nLockCount = count;
}

// Goes by the label, not the count, so once re-typing has dropped the label an old m_nLockCount is
// not reported.
int CandyBlock::getLockRemainedCount() const { return m_pLockLabel ? m_nLockCount : -1; }

bool CandyBlock::isAvailableBrokenByRowCol() const {
    GameBoard* board = GameBoard::g_this;
    // Type 102 is settled here by whether a kind 11 piece shares its cell; neither breakable() nor
    // the lock is asked for it.
    if (m_nType == 102) return board && board->getObject(11, m_nIndex) != nullptr;
    if (!pieces::breakable(m_nType) || m_nType == 100 || m_nType == 101) return false;
    if (m_nType >= 25 && m_nType <= 29) return false;
    return !(board && board->hasLockBack(m_nIndex));
}

bool CandyBlock::isAvailableBrokenByTool() const {
    GameBoard* board = GameBoard::g_this;
    if ((m_nType >= 25 && m_nType <= 30) || m_nType == 37 || m_nType == 100 || m_nType == 101) return false;
    if (m_nType == 102) return board && board->getObject(11, m_nIndex) != nullptr;
    return !(board && board->hasLockBack(m_nIndex));
}

bool CandyBlock::isAvailableBrokenByRocket(bool onlyTrapped) const {
    GameBoard* board = GameBoard::g_this;
    if (m_bMoving) return false;
    if (!pieces::breakable(m_nType) || m_nType == 29 || m_nType == 30) return false;
    if (m_nType == 102 && !(board && board->getObject(11, m_nIndex))) return false;
    if (m_nType >= 25 && m_nType <= 28) return false;
    if (board && (board->hasLockBack(m_nIndex) || board->isReserved(m_nIndex))) return false;
    if (!onlyTrapped) return true;
    // Once past the tests above, type 60 passes on its type alone, while type 3 passes when a mask
    // covers its cell.
    if ((m_nType >= 31 && m_nType <= 36) || (m_nType >= 48 && m_nType <= 50) || m_nType > 57) return true;
    return board && board->hasMask(m_nIndex);
}
