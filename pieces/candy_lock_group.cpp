// CandyLockGroup: collects the lock backs and locks of one lock layer, draws
// the chains along its border and opens the group when its locks are counted
// down.

#include "pieces/candy_lock_group.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/game_board.hpp"
#include "effects/animation_manager.hpp"
#include "engine/actions.hpp"
#include "level/level_record.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

namespace {

// Whether (col, row) belongs to lock layer `layer` of the live level.
bool inLayer(const GameBoard* board, int layer, int col, int row) {
    // Cells off the board count as outside the layer, so a group that touches the board's edge
    // gets a chain there too. A negative entry marks a cell the layer does not hold.
    const LevelRecord* lv = board ? board->level() : nullptr;
    if (!lv || layer < 0 || layer >= lv->nLockBackCount || !onBoard(col, row)) return false;
    return lv->nLockBack[layer][col][row] >= 0;
}

// Whole numbers from 0 to n - 1; n must not be zero.
float randomUnit(int n) { return static_cast<float>(lrand48() % n); }

}  // namespace

eng::Ref<CandyLockGroup> CandyLockGroup::create() { return pieces::makeNode<CandyLockGroup>(); }

bool CandyLockGroup::init() {
    m_arrLocks.clear();
    m_arrLockBacks.clear();
    m_arrChainPieces.clear();
    return CandyBlock::init();
}

CandyLockGroup::~CandyLockGroup() {
    // Lock backs outlive a group only on a board being torn down; they must not
    // keep a pointer to it.
    for (auto& back : m_arrLockBacks) {
        // After lockBreak the list is empty and there is nothing to undo here.
        auto& owners = back->m_arrOwnerGroups;
        owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    }
    m_arrLocks.clear();
    m_arrLockBacks.clear();
    m_arrChainPieces.clear();
}

// Set m_nType before calling this, since the sides are compared with that layer straight away.
// Neighbours are looked up in the level data rather than among cells already added, so cells can
// be added in any order.
void CandyLockGroup::addLockBack(int col, int row) {
    GameBoard* board = GameBoard::g_this;
    if (!board || !onBoard(col, row)) return;
    if (CandyBlock* back = board->getObject(KIND_LOCK_BACK, col, row)) {
        // A lock back may belong to several groups. Listing each owner once lets lockBreak see
        // when the last one lets go.
        if (std::find(back->m_arrOwnerGroups.begin(), back->m_arrOwnerGroups.end(), this) ==
            back->m_arrOwnerGroups.end())
            back->m_arrOwnerGroups.push_back(this);
        m_arrLockBacks.emplace_back(back);

        static const int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, bottom, top
        const Vec2 corner = back->getPosition();
        const Vec2 centre = corner + Vec2(64, 64);
        eng::Node* effects = g_AnimManager ? static_cast<eng::Node*>(g_AnimManager) : static_cast<eng::Node*>(board);
        for (int i = 0; i < 4; ++i) {
            // A neighbour in the same layer means an inner side, which gets no chain.
            if (inLayer(board, m_nType, col + kSides[i][0], row + kSides[i][1])) continue;
            char path[64];
            std::snprintf(path, sizeof path, "Glacey_res/pic/jewels_common/chain_%d.png", i);
            auto chain = pieces::spriteOrEmpty(path);
            chain->setAnchorPoint(Vec2(0, 0));
            chain->setPosition(corner);
            addChild(chain);
            // The fragments are made in advance at scale 0 and stay invisible until lockBreak
            // enlarges them. They are not children of the group, unlike the chain picture. Their
            // images cycle through four tiles of the sheet, so j = 4 shows the same tile as j = 0.
            for (int j = 0; j < 10; ++j) {
                auto piece = pieces::spriteOrEmpty("Glacey_res/pic/effect/lock_pieces.png",
                                                   eng::Rect((j % 2) * 32.0f, ((j / 2) % 2) * 32.0f, 32, 32));
                piece->setScale(0);
                Vec2 at = centre + Vec2(kSides[i][0] * 60.0f, kSides[i][1] * 60.0f);
                // Left and right sides keep x fixed and spread the fragments along y; bottom and
                // top do the reverse. The step is a tenth of a cell, so j = 5 sits halfway along
                // the side.
                if (i < 2)
                    at.y = corner.y + j * CELL_SIZE / 10;
                else
                    at.x = corner.x + j * CELL_SIZE / 10;
                piece->setPosition(at);
                effects->addChild(piece);
                m_arrChainPieces.push_back(piece);
            }
        }
    }
    if (CandyBlock* lock = board->getObject(KIND_LOCK, col, row)) m_arrLocks.emplace_back(lock);
}

bool CandyLockGroup::checkLockBreak(int type) {
    // Types 7 to 24 come in threes per colour: 7 to 9 give 1 and 22 to 24 give 6. Type 13 gives
    // colour 3 and so lock type 54.
    const int colour = type >= 7 && type <= 24 ? (type - 7) / 3 + 1 : type;
    const int lockType = colour + 51;
    // Every lock of the matching colour in the group is counted down, not just the first. After an
    // erase the index stays put, because the next lock has slid into that slot.
    for (size_t i = 0; i < m_arrLocks.size();) {
        // This handle keeps the lock valid through destroy and its removal from the grid and the
        // list.
        eng::Ref<CandyBlock> lock = m_arrLocks[i];
        if (lock->m_nType != lockType) {
            ++i;
            continue;
        }
        const int left = lock->getLockRemainedCount() - 1;
        lock->setLockInfo(left);
        if (left <= 0) {
            lock->destroy(0.2f);
            g_pObjects[KIND_LOCK].removeIf(lock->m_nIndex, lock.get());
            m_arrLocks.erase(m_arrLocks.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Also true for a group that had no locks to begin with.
    return m_arrLocks.empty();
}

void CandyLockGroup::lockBreak() {
    // Taken out first: destroyMyLockBack may end the last handle on a piece.
    std::vector<eng::Ref<CandyBlock>> backs;
    backs.swap(m_arrLockBacks);
    for (auto& back : backs) {
        // This group signs off first. A lock back that another group still owns stays on the board
        // until that group breaks as well.
        auto& owners = back->m_arrOwnerGroups;
        owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
        if (owners.empty()) destroyMyLockBack(back.get());
    }

    constexpr float kPi = 3.14159265f;
    for (size_t i = 0; i < m_arrChainPieces.size(); ++i) {
        eng::Sprite* piece = m_arrChainPieces[i].get();
        const Vec2 p0 = piece->getPosition();
        piece->setScale(1.0f);
        piece->setRotation(randomUnit(360));
        // Half of each side's ten fragments spin one way and half the other.
        const float turn = i % 10 > 4 ? 30.0f : -30.0f;
        piece->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.2f, turn)));
        // The angle lies between 185 and 334 degrees, where the sine is negative, so the first
        // control point is above the start and the fragment hops up before falling. The cosine
        // spreads the fragments left and right.
        const float a = (static_cast<float>(i % 5) * 30.0f + randomUnit(30) + 185.0f) * kPi / 180.0f;
        // Gives 0.7 to 1.3 in steps of 0.1.
        auto factor = [] { return (7.0f + randomUnit(7)) / 10.0f; };
        const float f1 = factor(), f2 = factor(), f3 = factor(), f4 = factor();
        eng::BezierConfig curve{Vec2(p0.x + 100 * std::cos(a) * f1, p0.y - 320 * std::sin(a) * f2),
                                Vec2(p0.x + 200 * std::cos(a) * f3, -1000),
                                Vec2(p0.x + 200 * std::cos(a) * f4, -1000)};
        // The chain falls apart: nothing reads where its links fly.
        piece->runAction(eng::cosmetic(eng::BezierTo::create(2.0f, curve)));
        // The fragment is removed after 0.8 s, so only the first 40 percent of the two-second fall
        // is played.
        piece->runAction(eng::sequence(eng::DelayTime::create(0.4f), eng::FadeOut::create(0.4f),
                                       eng::RemoveSelf::create()));
    }
    // The fragments now live on through their parent node until they remove themselves.
    m_arrChainPieces.clear();
    if (GameBoard::g_this) GameBoard::g_this->delay(0.5f);
}

void CandyLockGroup::destroyMyLockBack(CandyBlock* lockBack) {
    if (!lockBack) return;
    eng::Ref<CandyBlock> keep(lockBack);
    // Read before destroy, because both the candy look-up and the grid removal need the cell.
    const int cell = lockBack->m_nIndex;
    lockBack->destroy(0);
    if (GameBoard* board = GameBoard::g_this)
        if (CandyBlock* candy = board->getObject(KIND_CANDY, cell)) g_pCreatedCandys.emplace_back(candy);
    g_pObjects[KIND_LOCK_BACK].removeIf(cell, lockBack);
}
