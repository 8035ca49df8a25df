// CandyLockGroup: collects the lock backs and locks of one lock layer and
// opens the group when its locks are counted down.

#include "pieces/candy_lock_group.hpp"

#include <algorithm>

#include "board/game_board.hpp"
#include "pieces/piece_support.hpp"

eng::Ref<CandyLockGroup> CandyLockGroup::create() { return pieces::makeNode<CandyLockGroup>(); }

bool CandyLockGroup::init() {
    m_arrLocks.clear();
    m_arrLockBacks.clear();
    return CandyBlock::init();
}

void CandyLockGroup::addLockBack(int col, int row) {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    if (CandyBlock* back = board->getObject(KIND_LOCK_BACK, col, row)) {
        back->m_arrOwnerGroups.push_back(this);
        m_arrLockBacks.emplace_back(back);
    }
    if (CandyBlock* lock = board->getObject(KIND_LOCK, col, row)) m_arrLocks.emplace_back(lock);
}

bool CandyLockGroup::checkLockBreak(int type) {
    const int colour = type >= 7 && type <= 24 ? (type - 7) / 3 + 1 : type;
    const int lockType = colour + 51;
    for (size_t i = 0; i < m_arrLocks.size();) {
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
    return m_arrLocks.empty();
}

void CandyLockGroup::lockBreak() {
    for (auto& back : m_arrLockBacks) {
        auto& owners = back->m_arrOwnerGroups;
        owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
        if (owners.empty()) destroyMyLockBack(back.get());
    }
    m_arrLockBacks.clear();
    if (GameBoard::g_this) GameBoard::g_this->delay(0.5f);
}

void CandyLockGroup::destroyMyLockBack(CandyBlock* lockBack) {
    if (!lockBack) return;
    eng::Ref<CandyBlock> keep(lockBack);
    const int cell = lockBack->m_nIndex;
    lockBack->destroy(0);
    if (GameBoard* board = GameBoard::g_this)
        if (CandyBlock* candy = board->getObject(KIND_CANDY, cell)) g_pCreatedCandys.emplace_back(candy);
    g_pObjects[KIND_LOCK_BACK].removeIf(cell, lockBack);
}
