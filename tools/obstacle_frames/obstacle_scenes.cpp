// Obstacle scenes on the starter levels. The board runs its own rules; the
// events only set off what a player's moves would (a hit, a finished move).
#include "obstacle_scenes.hpp"

#include <memory>

#include "app/game_constants.hpp"
#include "board/endless_game_screen.hpp"
#include "board/board_scene.hpp"
#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/layer.hpp"
#include "engine/sprite.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/candy_fish.hpp"

using eng::Vec2;

namespace {

// Plays for ever; fish goals have an icon at the top of the screen.
class FrameScreen : public EndlessGameScreen {
public:
    eng::Ref<eng::Node> fishIcon;
    eng::Node* goalIconFor(int type) override { return (type == 46 || type == 47) ? fishIcon.get() : nullptr; }
};

FrameScreen g_screen;

void playerMove(GameBoard* b) {
    b->m_arrClearedCells.clear();
    b->m_nMoveState = MOVE_STATE_PLAYER;
}

CandyBlock* firstOf(int kind, int from, int to) {
    for (auto& [cell, p] : g_pObjects[kind].entries())
        if (cell >= 0 && cell < CELL_COUNT && p->m_nType >= from && p->m_nType <= to) return p.get();
    return nullptr;
}

// Counts every lock of the first group down to nothing.
void breakFirstGroup(GameBoard* b) {
    if (b->m_arrLockGroups.empty()) return;
    eng::Ref<CandyLockGroup> group = b->m_arrLockGroups[0];
    std::vector<eng::Ref<CandyBlock>> locks = group->m_arrLocks;
    for (auto& lock : locks) {
        const int colour = lock->m_nType - 51;
        for (int n = lock->getLockRemainedCount(); n > 0; --n) b->processLocks(colour);
    }
}

void burstPinata(GameBoard* b) {
    CandyBlock* p = firstOf(KIND_BLOCK, 58, 75);
    if (!p) return;
    p->initWithIndex(58 + (p->m_nType - 58) / 3 * 3 + 2, p->m_nIndex, 0);
    b->deleteCandy(p, 0, true);
}

void splitBiggest(GameBoard* b) {
    CandyBlock* p = firstOf(KIND_CANDY, 96, 96);
    if (!p) p = firstOf(KIND_CANDY, 95, 95);
    if (p) b->deleteCandy(p, 0, true);
}

void chargePads(GameBoard*) {
    for (auto& [cell, p] : g_pObjects[KIND_BLOCK].entries())
        if (p->m_nType == 99) p->initWithIndex(100, cell, 0);
}

// Takes every cover of the first fish but one, then hits the candy on the last.
void freeFish(GameBoard* b) {
    auto entries = g_pObjects[KIND_FISH].entries();
    if (entries.empty()) return;
    auto* fish = dynamic_cast<CandyFish*>(entries.front().second.get());
    if (!fish) return;
    int last = -1;
    for (int cell : fish->m_arrCells) {
        CandyBlock* cover = b->getObject(KIND_COVER, cell);
        if (!cover) continue;
        if (last >= 0) {
            eng::Ref<CandyBlock> keep(b->getObject(KIND_COVER, last));
            g_pObjects[KIND_COVER].remove(last);
            keep->removeFromParent(true);
        }
        last = cell;
    }
    if (last < 0) return;
    CandyBlock* cover = b->getObject(KIND_COVER, last);
    if (cover->m_nType != 44) cover->initWithIndex(44, last, 0);
    if (CandyBlock* candy = b->getObject(KIND_CANDY, last)) b->deleteCandy(candy, 0, true);
}

// The boss acts after the next move, so this move marks; three survivors of a
// previous action make it mark four cells.
void bossMarks(GameBoard* b) {
    b->m_nBossCountdown = 2;
    b->m_arrBossCells = {0, 0, 0};
    playerMove(b);
}

}  // namespace

const std::vector<ObstacleScene>& obstacleScenes() {
    static const std::vector<ObstacleScene> scenes = {
        {"lock_break", 6, 1.5f, 2.0f, {{0.1f, breakFirstGroup}}},
        {"chocolate_spread", 9, 1.5f, 1.6f, {{0.1f, playerMove}}},
        {"bee_trap", 11, 0.8f, 2.4f, {}},
        {"pinata_burst", 8, 1.5f, 2.0f, {{0.1f, burstPinata}}},
        {"splitter_split", 11, 3.0f, 1.6f, {{0.1f, splitBiggest}}},
        {"launchers_fire", 10, 1.5f, 4.0f, {{0.1f, chargePads}}},
        {"fish_swim", 5, 1.5f, 3.4f, {{0.1f, freeFish}}},
        {"boss_acts", 7, 1.5f, 5.0f, {{0.1f, bossMarks}, {1.6f, playerMove}}},
    };
    return scenes;
}

eng::Ref<eng::Scene> buildObstacleScene(const ObstacleScene& scene, GameBoard** board) {
    auto s = createBoardScene(scene.level);
    if (!s) return nullptr;
    *board = boardOfScene(s.get());
    g_screen.node = s.get();
    g_screen.fishIcon = nullptr;
    auto icon = g_pObjects[KIND_FISH].empty() ? nullptr : eng::Sprite::create("Glacey_res/pic/jewels_common/fish1_s.png");
    if (icon) {
        icon->setPosition(Vec2(VIRT_WIDTH * 0.25f, VIRT_HEIGHT - 90.0f));
        s->addChild(icon, 5);
        g_screen.fishIcon = icon;
    }
    GameBoard::setGameScreen(&g_screen);
    return s;
}
