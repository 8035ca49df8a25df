// GameBoard level setup: the background map, the pieces of every layer of the
// level record, the map properties (fish, locks, boss, rocket and splitter
// targets), lock groups, conveyors and the initial fill.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "app/text_list.hpp"
#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "engine/tmx_map.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"
#include "pieces/candy_fish.hpp"
#include "pieces/candy_lock_group.hpp"

using eng::Vec2;

namespace {

// Data layers the board reads but does not show.
bool isHiddenLayer(const std::string& name) {
    static const char* hidden[] = {"jewels", "masks", "covers", "conveyor_in_out", "channels", "wall_right",
                                   "wall_top", "bee"};
    for (const char* h : hidden)
        if (name == h) return true;
    // A prefix test, because a level can have several lock_back layers with different endings.
    return name.rfind("lock_back", 0) == 0;
}

// Builds the visible tile layers of the map as sprites, one per tile, each
// cell 128 units square; "bottom" is drawn 90 units lower.
eng::Ref<eng::Node> buildMapNode(const eng::TmxMap* map) {
    // Without a map the node still gets the full board size, which createBackground takes over as
    // the size of the board.
    auto node = eng::Node::create();
    node->setContentSize(eng::Size(BOARD_SIZE * CELL_SIZE, BOARD_SIZE * CELL_SIZE));
    if (!map) return node;
    node->setContentSize(eng::Size(map->width() * CELL_SIZE, map->height() * CELL_SIZE));
    int z = 0;
    for (const auto& layer : map->tileLayers()) {
        // Counted before the skip, so a drawn layer keeps its position in the map as its z order,
        // hidden layers included.
        ++z;
        if (isHiddenLayer(layer.name) || !layer.visible) continue;
        const eng::TmxTileset* tileset = map->tilesetForLayer(layer);
        if (!tileset) continue;
        auto layerNode = eng::Node::create();
        layerNode->setName(layer.name);
        if (layer.name == "bottom") layerNode->setPosition(Vec2(0, -90));
        node->addChild(layerNode, z);
        auto texture = pieces::loadTexture(tileset->imagePath);
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x) {
                const uint32_t gid = layer.gidAt(x, y);
                // In TMX data a gid of 0 is an empty tile. Gids outside the layer's tileset have
                // no picture here and are passed over.
                if (gid == 0 || !tileset->containsGid(gid)) continue;
                // Gids are numbered across all tilesets, the rectangle by tile within one:
                // firstGid 65 and gid 70 give tile 5.
                const eng::TmxRect r = tileset->tileRect(static_cast<int>(gid - tileset->firstGid));
                auto tile = texture ? eng::Sprite::createWithTexture(
                                          texture, eng::Rect(r.x, r.y, r.width, r.height))
                                    : eng::Sprite::create();
                if (!tile) continue;
                tile->setAnchorPoint(Vec2(0, 0));
                // TMX rows count from the top, board rows from the bottom. In a map 9 high, y = 0
                // becomes row 8.
                const int row = map->height() - 1 - y;
                tile->setPosition(Vec2(x * CELL_SIZE, row * CELL_SIZE));
                // Stretches a tile of another size to fill one cell; the check avoids a division
                // by zero.
                if (r.width > 0 && r.height > 0) tile->setScale(CELL_SIZE / r.width, CELL_SIZE / r.height);
                layerNode->addChild(tile);
            }
    }
    return node;
}

}  // namespace

// The record is required, the map is not: its result goes on unchecked, and loadLevelRecord
// accepts a null map. loadLevelFile is stricter and fails without one.
bool GameBoard::loadLevel(int level) {
    std::string error;
    auto record = LevelsData::sharedUserData()->loadLevel(level, &error);
    if (!record) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    auto mapResult = eng::TmxMap::loadFile(fullResPath(getResPath(LevelsData::levelFile(level))));
    return loadLevelRecord(std::move(record), mapResult.map.get(), level);
}

bool GameBoard::loadLevelFile(const std::string& path, int level, std::string* error) {
    auto record = LevelsData::loadLevelFile(path, error);
    if (!record) return false;
    auto mapResult = eng::TmxMap::loadFile(path);
    if (!mapResult) {
        if (error) *error = mapResult.error;
        return false;
    }
    return loadLevelRecord(std::move(record), mapResult.map.get(), level);
}

// Clears the previous level, then builds the new one in a fixed order: background, pieces of each
// cell, extras from the map properties, conveyors and lock groups, and the fill last. The fill
// looks at walls, masks and lock backs, so these have to be in place before it. Takes ownership of
// the record; the map is just read during the call.
bool GameBoard::loadLevelRecord(std::unique_ptr<LevelRecord> record, const eng::TmxMap* map, int level,
                                int levelType) {
    m_nLevel = level;
    m_bChocolateHit = false;
    m_fTime = 0;
    board_internal::initSoundTime();
    setVisible(false);
    seedRandomFromClock();
    // A map decides the type by its content. Without one, a levelType of 0 or more from the caller
    // counts, and otherwise the level number.
    m_nLevelType = map ? classifyLevel(*map) : levelType >= 0 ? levelType : getLevelType(level);

    // The grids and lists of pieces are emptied before removeAllChildren, so they do not refer to
    // pieces of the old level afterwards.
    for (auto& grid : g_pObjects) grid.clear();
    g_pDeletedCandys.clear();
    g_pCreatedCandys.clear();
    m_pHintNodes.clear();
    m_arrConveyor.clear();
    m_arrLockGroups.clear();
    m_dicReserved.clear();
    m_arrFlyingToTarget.clear();
    m_arrWipeTargets.clear();
    m_arrClearedCells.clear();
    m_pSelected = nullptr;
    m_pTarget = nullptr;
    m_nCakeLimit = 0;
    // Callbacks of the old level must not run on the new pieces. The count of pending timers is
    // reset along with them.
    unscheduleAllCallbacks();
    m_nPendingTimers = 0;
    removeAllChildren(true);
    m_pMap = nullptr;
    m_pHintRect = nullptr;
    m_nCombo = 0;
    m_dDelay = 0;
    m_fIdleTime = 0;
    m_fTouchDelay = 0;
    m_nMoveState = 0;

    m_pLevel = std::move(record);
    for (int k = 0; k < 3; ++k) m_arrTargets[k] = m_pLevel->arrTargets[k];

    if (auto manager = board_internal::createAnimationManager()) addChild(manager, 100000);
    createBackground(map);
    // Has to come after unscheduleAllCallbacks above, which would remove it again.
    schedule([this](float dt) { onTick(dt); }, "onTick");

    const LevelRecord& lv = *m_pLevel;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const int col = cellCol(i), row = cellRow(i);
        const int t = lv.nJewels[col][row];
        if (t > 0 && isCandyType(t)) {
            // The number of cakes the level starts with becomes the most that
            // getCreateAvailCakeIndex allows on the board at a time.
            if (t >= 25 && t <= 28) ++m_nCakeLimit;
            CandyBlock* p = createObject(CandyBlock::kindOf(t) == KIND_CANDY ? KIND_CANDY : KIND_BLOCK, t, i);
            if (p) {
                // Set before the next check, so that this piece starts its special action as well.
                if (t == 30) p->m_nSpecial = SPECIAL_COLOR_WIPE;
                if (p->m_nSpecial > 0) p->runCandyAction(p->m_nSpecial);
            }
        }
        if (lv.nMasks[col][row] > 0) createObject(KIND_MASK, lv.nMasks[col][row], i);
        if (lv.nCovers[col][row] > 0) createObject(KIND_COVER, lv.nCovers[col][row], i);
        if (lv.nWallRight[col][row] > 0) createObject(KIND_WALL_RIGHT, lv.nWallRight[col][row], i);
        if (lv.nWallTop[col][row] > 0) createObject(KIND_WALL_TOP, lv.nWallTop[col][row], i);
        // The layer value merely marks the cell; the type is the same for each bee.
        if (lv.nBees[col][row] > 0) createObject(KIND_BEE, 103, i);
        for (int j = 0; j < lv.nLockBackCount; ++j)
            if (lv.nLockBack[j][col][row] > 0) {
                // One object per cell is enough, even if several lock_back lists mark it;
                // createLocks handles the lists separately.
                createObject(KIND_LOCK_BACK, 51, i);
                break;
            }
    }
    // Without this, a type 1 level that starts with no cakes would have a limit of 0 and could not
    // create one.
    if (m_nLevelType == 1 && m_nCakeLimit == 0) m_nCakeLimit = 4;

    // Stays -1 unless the map has a boss_mode property with at least three fields.
    m_nBossPeriod = -1;
    m_arrBossCells.clear();
    m_arrBossTypes.clear();
    if (map) {
        auto prop = [map](const char* name) { return map->property(name); };
        for (const auto& entry : componentsSeparatedByString(prop("fishes"), ";")) {
            auto v = componentsSeparatedByString(entry, ",");
            if (v.size() < 6) continue;
            // The last four fields are two corners, while the rectangle wants a size: 2, 3, 6, 8
            // becomes origin (2, 3), width 4 and height 5.
            const int x1 = toInt(v[2]), y1 = toInt(v[3]), x2 = toInt(v[4]), y2 = toInt(v[5]);
            createFish(toInt(v[0]), toInt(v[1]), eng::Rect(x1, y1, x2 - x1, y2 - y1));
        }
        const std::string boss = prop("boss_mode");
        auto b = componentsSeparatedByString(boss, ",");
        if (b.size() >= 3) {
            m_nBossPeriod = m_nBossCountdown = toInt(b[0]);
            m_nBossTargetCount = toInt(b[1]);
            m_arrBossTypes = componentsSeparatedByString(b[2], "&");
        }
        for (const auto& entry : componentsSeparatedByString(prop("lock_info"), ";")) {
            auto v = componentsSeparatedByString(entry, ",");
            if (v.size() < 4) continue;
            const int col = toInt(v[0]), row = toInt(v[1]), n = toInt(v[2]);
            // With n from 1 to 6 the lock types are 52 to 57, which keeps them apart from 51, the
            // lock back. Entries outside the board or this range are skipped.
            if (!onBoard(col, row) || n < 1 || n > 6) continue;
            if (CandyBlock* lock = createObject(KIND_LOCK, 51 + n, cellIndex(col, row))) lock->setLockInfo(toInt(v[3]));
        }
    }
    createConveyorPath();
    createLocks();

    // While this is set, pieces go to their cells without waiting or travel time and the level's
    // own pieces are not pulled away. It has to be cleared before play, or later refills would
    // behave the same way.
    g_bInit = true;
    fillBoard(true);
    g_bInit = false;
    return delay(0.8f);
}

void GameBoard::createBackground(const eng::TmxMap* map) {
    auto mapNode = buildMapNode(map);
    addChild(mapNode, 0);
    m_pMap = mapNode.get();
    setContentSize(mapNode->getContentSize());
    // The hint frame fades out and in every two seconds from the start, but is hidden until
    // something shows it.
    auto rect = board_internal::spriteOrEmpty("Glacey_res/pic/jewels_common/blocks_rect_light.png");
    rect->setScale(1.5f);
    rect->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::FadeIn::create(1.0f))));
    rect->setVisible(false);
    addChild(rect, 1000);
    m_pHintRect = rect.get();
}

CandyFish* GameBoard::createFish(int a, int b, eng::Rect area) {
    auto fish = CandyFish::create();
    if (!fish) return nullptr;
    // The key is the current number of fish, so fish created one after another get 0, 1, 2 and so
    // on.
    const int key = g_pObjects[KIND_FISH].size();
    fish->initWithIndex(a, b, area, key);
    addChild(fish, 0);
    fish->showThrough(this, KIND_BLOCK);
    g_pObjects[KIND_FISH].set(key, fish.get());
    return fish.get();
}

// Makes one group for each lock_back list, with the number of the list as its type. It needs
// m_pLevel and an empty m_arrLockGroups, since it appends.
void GameBoard::createLocks() {
    if (!m_pLevel) return;
    for (int i = 0; i < m_pLevel->nLockBackCount; ++i) {
        auto group = CandyLockGroup::create();
        if (!group) continue;
        addChild(group, 10);
        group->m_nType = i;
        m_arrLockGroups.push_back(group);
        for (int j = 0; j < CELL_COUNT; ++j)
            if (m_pLevel->nLockBack[i][cellCol(j)][cellRow(j)] >= 0) group->addLockBack(cellCol(j), cellRow(j));
    }
}
