// GameBoard loop: the per-frame tick with its fixed order of steps, busy time,
// praise and no-match messages, and the reshuffle of a board without moves.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

using eng::Vec2;

bool GameBoard::delay(float seconds) {
    bool longer = false;
    if (seconds > m_dDelay) {
        m_dDelay = seconds;
        longer = true;
    }
    m_bBusy = true;
    return longer;
}

void GameBoard::stop() { m_bBusy = true; }

void GameBoard::resume() {
    m_bBusy = false;
    eng::Node::resume();
}

// Stricter than !isRunning(): a touch delay, an unfinished move, pending timers and pieces still
// flying to a target hold it back too.
bool GameBoard::isSettled() const {
    return !isRunning() && m_dDelay <= 0 && m_fTouchDelay <= 0 && m_nMoveState == MOVE_STATE_IDLE &&
           m_nPendingTimers == 0 && m_arrFlyingToTarget.empty();
}

bool GameBoard::isRunning() const {
    if (m_bBusy) return true;
    return g_pObjects[KIND_CANDY].any([](const CandyBlock* p) { return p->m_bMoving; });
}

void GameBoard::onTick(float dt) {
    // The object grids are process-wide: a board that is still in a leaving
    // scene while a newer board exists must not act on the newer one's pieces.
    if (g_this != this) return;
    m_fTime += dt;
    m_fTouchDelay = std::max(0.0f, m_fTouchDelay - dt);
    m_dDelay -= dt;
    m_bBusy = m_dDelay > 0;
    if (m_bBusy || m_fTouchDelay > 0) m_fIdleTime = 0;
    m_fIdleTime += dt;
    if (isRunning()) return;
    setVisible(true);
    // Matches are looked for only when there was nothing to fill. A change by either one costs 0.2
    // s of busy time and ends the tick, so the after-move steps below wait until the board no
    // longer changes by itself.
    if (fillBoard(false) > 0 || deleteEquals()) {
        delay(0.2f);
        return;
    }
    if (isRunning()) return;
    processThreeRocketCandies();
    processRocketCandies();
    if (!m_bBusy) processBeeMakeMaskSurround();
    if (m_bBusy) return;

    GameScreenLink* screen = gameScreen();
    if (m_nMoveState != MOVE_STATE_IDLE) {
        if (m_nMoveState != MOVE_STATE_BONUS) {
            if (m_nMoveState == MOVE_STATE_PLAYER) processAfterOneMove();
            if (m_dDelay <= 0) detect_Msg();
        }
        // If the after-move steps asked for time, the move ends here, and the next quiet tick
        // takes the idle branch.
        if (m_dDelay > 0 || m_fTouchDelay > 0) {
            m_nMoveState = MOVE_STATE_IDLE;
            return;
        }
        const int state = screen ? screen->gameState() : 1;
        if (screen && state == 2) {
            screen->showLevelCompleteLater();
        } else if (screen && state >= 4 && state <= 7) {
            screen->failed(state, 1.0f);
        } else if (screen && state == 3) {
            processFiveCandyWhenGettingBonus();
            // Leaves m_nMoveState as it is, so a later quiet tick comes back to this branch; the
            // win is shown only once neither bonus step sets the board in motion.
            if (isRunning()) return;
            screen->explodeRowColsWhenGettingBonus();
            if (isRunning()) return;
            screen->showWinLater();
        }
        m_nMoveState = MOVE_STATE_IDLE;
    } else {
        if (m_fnOnSettled && isSettled()) m_fnOnSettled();
        if (isNoMatch()) processNoMatch();
    }
    HintManage();
    if (!board_internal::gameOver() && screen) {
        if (!screen->detect_Win()) screen->detect_Failed();
    }
}

void GameBoard::detect_Msg() {
    const int n = static_cast<int>(m_arrClearedCells.size());
    if (n < 9) return;
    int sumC = 0, sumR = 0;
    // The mean uses whole-number division, so the message sits on a cell centre: columns adding up
    // to 25 over 9 cells give column 2.
    for (int cell : m_arrClearedCells) {
        sumC += cellCol(cell);
        sumR += cellRow(cell);
    }
    const Vec2 at((sumC / n) * CELL_SIZE + 64, (sumR / n) * CELL_SIZE + 64);
    const int type = n >= 18 ? 6 : n >= 15 ? 5 : n >= 12 ? 4 : 3;
    showMsg(type, at);
}

void GameBoard::showMsg(int type, Vec2 position, int) {
    eng::Ref<eng::Sprite> msg;
    if (type == 2) {
        msg = board_internal::spriteOrEmpty("Glacey_res/pic/ui/dialog/text_no_match.png");
        msg->setScale(0);
        msg->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.5f, 2.0f), eng::DelayTime::create(1.0f), eng::ScaleTo::create(0.5f, 0.0f),
            eng::CallFuncN::create([this](eng::Node* n) { onEndMsg(n, n); })));
    } else if (type >= 3 && type <= 6) {
        char path[96];
        std::snprintf(path, sizeof path, "Glacey_res/pic/ui/level/score_text_%d.png", type - 3);
        msg = board_internal::spriteOrEmpty(path);
        msg->setScale(0);
        msg->runAction(eng::Sequence::create(eng::EaseElasticOut::create(eng::ScaleTo::create(0.3f, 1.3f), 2.0f),
                                             eng::DelayTime::create(1.0f), eng::MoveBy::create(0.5f, Vec2(0, 30)),
                                             eng::RemoveSelf::create()));
        // Runs beside the sequence above: the fade starts after 0.3 + 1.0 s, just as the text
        // begins to rise, and ends at 1.7 s, before the sprite removes itself at 1.8 s.
        msg->runAction(eng::Sequence::create(eng::DelayTime::create(1.3f), eng::FadeOut::create(0.4f)));
    } else {
        return;
    }
    msg->setName(type == 2 ? "noMatchMessage" : "praiseMessage");
    msg->setPosition(position);
    addChild(msg, 1000);
}

void GameBoard::onEndMsg(eng::Node* sender, eng::Node* node) {
    (void)sender;
    if (node) node->removeFromParent(true);
}

// The swap trials can leave pieces in g_pDeletedCandys, so both ways out of the scan empty it. For
// the same reason this must not run while a match is being cleared.
bool GameBoard::isNoMatch() {
    GameScreenLink* screen = gameScreen();
    if ((screen && screen->isBonusPhase()) || m_bBusy) return false;
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = getObject(KIND_CANDY, i);
        if (p && p->m_bMoving) return false;
    }
    for (int i = 0; i < CELL_COUNT; ++i)
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir)
            if (canSwapCandy(i, dir) > 0) {
                g_pDeletedCandys.clear();
                return false;
            }
    g_pDeletedCandys.clear();
    return true;
}

void GameBoard::processNoMatch() {
    if (isRunning()) return;
    // Reshuffling keeps the pieces, so a board with too few candies may never
    // get a move back: after a few tries in a row the level cannot go on.
    if (m_nFutileReshuffles >= MAX_FUTILE_RESHUFFLES) {
        if (GameScreenLink* screen = gameScreen()) screen->noMoveCanBeMade();
        return;
    }
    ++m_nFutileReshuffles;
    // The busy time outlasts the message, which takes 0.5 + 1.0 + 0.5 = 2 s. The reshuffle starts
    // 1 s in, while the text stands at full size.
    delay(2.5f);
    Vec2 centre = m_pMap ? Vec2(m_pMap->getContentSize().width / 2, m_pMap->getContentSize().height / 2)
                         : Vec2(BOARD_SIZE * CELL_SIZE / 2, BOARD_SIZE * CELL_SIZE / 2);
    showMsg(2, centre);
    runAfter(1.0f, [this] { replaceCandiesInNoMatch(); });
}

void GameBoard::replaceCandiesInNoMatch() {
    std::vector<eng::Ref<CandyBlock>> taken;
    if (!g_bInit) board_internal::playEffect(board_internal::EFFECT_COLOR_WIPE, -1);
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = getObject(KIND_CANDY, i);
        if (!p) continue;
        if (g_bInit) {
            if (cellJewels(i) < 0) taken.emplace_back(p);
        } else if (p->m_nType >= 1 && p->m_nType <= 6 && !hasMask(i) && !hasLockBack(i)) {
            taken.emplace_back(p);
        }
    }
    // Holds one cell per taken piece, so the draws below never meet an empty pool and no two
    // pieces get the same cell. A piece may draw its own cell again.
    std::vector<int> pool;
    for (auto& p : taken) pool.push_back(p->m_nIndex);
    for (auto& p : taken) {
        const size_t k = static_cast<size_t>(lrand48()) % pool.size();
        const int cell = pool[k];
        pool.erase(pool.begin() + static_cast<long>(k));
        const Vec2 from = p->getRealPosition();
        const Vec2 to(cellCol(cell) * CELL_SIZE + 64, cellRow(cell) * CELL_SIZE + 64);
        p->m_nIndex = -1;
        // At 1500 units per second a trip of 600 units takes 0.4 s; during init the pieces are
        // placed without a flight.
        const float t = g_bInit ? 0.0f : (to - from).length() / 1500.0f;
        p->go(cell, t, false);
    }
}
