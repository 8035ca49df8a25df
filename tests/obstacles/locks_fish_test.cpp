// Lock groups (counting, breaking, shared lock backs, chains) and fish
// (geometry, freed by the last cover, swimming to the goal icon).

#include "engine/node.hpp"
#include "pieces/candy_fish.hpp"
#include "tests/obstacles/obstacle_world.hpp"

using obstacle_test::World;

namespace {

// Lock groups come from the level's lock layers; the locks themselves from the
// map's "lock_info", which a record has not: the test adds the locks and
// builds the groups again.
void addLocksAndRegroup(World& w, const std::vector<std::tuple<int, int, int, int>>& locks) {
    GameBoard* b = w.board();
    for (auto [col, row, type, count] : locks) b->createObject(KIND_LOCK, type, cellIndex(col, row))->setLockInfo(count);
    for (auto& [cell, back] : g_pObjects[KIND_LOCK_BACK].entries()) back->m_arrOwnerGroups.clear();
    for (auto& g : b->m_arrLockGroups) g->removeFromParent(true);
    b->m_arrLockGroups.clear();
    b->createLocks();
}

// Group 0 holds (0, 0) and (1, 0); group 1, when asked for, (1, 0) and (2, 0).
std::unique_ptr<LevelRecord> lockedRow(int layers, const std::string& row = "1 4 5 6") {
    auto rec = board_test::makeRecord({"98 98 98 98", row});
    rec->nLockBackCount = layers;
    rec->nLockBack[0][0][0] = rec->nLockBack[0][1][0] = 1;
    if (layers > 1) rec->nLockBack[1][1][0] = rec->nLockBack[1][2][0] = 1;
    return rec;
}

TEST(Locks, CountThreeBreaksOnTheThirdPieceOfItsColour) {
    World w;
    ASSERT_TRUE(w.driver.loadRecord(lockedRow(1), 0, 7));
    addLocksAndRegroup(w, {{0, 0, 53, 3}});  // yellow, colour 2
    GameBoard* b = w.board();
    ASSERT_EQ(b->m_arrLockGroups.size(), 1u);
    eng::Ref<CandyLockGroup> group = b->m_arrLockGroups[0];
    CandyBlock* lock = w.at(KIND_LOCK, 0, 0);
    struct Step {
        int type, left;
    };
    const Step steps[] = {{1, 3}, {3, 3}, {10, 2}, {2, 1}, {6, 1}, {13, 1}};  // 10: a yellow special, 13: a blue one
    for (const Step& s : steps) {
        b->processLocks(s.type);
        EXPECT_EQ(lock->getLockRemainedCount(), s.left) << "after type " << s.type;
        EXPECT_EQ(w.type(0, 0, KIND_LOCK_BACK), 51);
    }
    // The last step left 1: one more yellow piece opens the group.
    b->processLocks(2);
    EXPECT_EQ(w.at(KIND_LOCK, 0, 0), nullptr);
    EXPECT_EQ(w.type(0, 0, KIND_LOCK_BACK), 0);
    EXPECT_EQ(w.type(1, 0, KIND_LOCK_BACK), 0);
    EXPECT_TRUE(b->m_arrLockGroups.empty());
    EXPECT_FALSE(group->isVisible());
    w.settle();
    // The freed candies can be swapped again.
    EXPECT_GE(b->canSwapCandy(cellIndex(0, 0), DIR_RIGHT), 0);
}

TEST(Locks, DeletedPiecesCountThroughDeleteCandy) {
    World w;
    ASSERT_TRUE(w.driver.loadRecord(lockedRow(1, "1 4 2 6"), 0, 7));
    addLocksAndRegroup(w, {{0, 0, 53, 2}});
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);  // yellow
    EXPECT_EQ(w.at(KIND_LOCK, 0, 0)->getLockRemainedCount(), 1);
    b->deleteCandy(w.at(KIND_CANDY, 3, 0), 0, true);  // green
    EXPECT_EQ(w.at(KIND_LOCK, 0, 0)->getLockRemainedCount(), 1);
    w.settle();
}

TEST(Locks, SharedLockBackStaysUntilBothGroupsBreak) {
    World w;
    ASSERT_TRUE(w.driver.loadRecord(lockedRow(2), 0, 7));
    addLocksAndRegroup(w, {{0, 0, 52, 1}, {2, 0, 54, 1}});  // red in group 0, blue in group 1
    GameBoard* b = w.board();
    ASSERT_EQ(b->m_arrLockGroups.size(), 2u);
    EXPECT_EQ(w.at(KIND_LOCK_BACK, 1, 0)->m_arrOwnerGroups.size(), 2u);
    b->processLocks(1);
    EXPECT_EQ(b->m_arrLockGroups.size(), 1u);
    EXPECT_EQ(w.type(0, 0, KIND_LOCK_BACK), 0);
    EXPECT_EQ(w.type(1, 0, KIND_LOCK_BACK), 51) << "still held by group 1";
    EXPECT_EQ(w.type(2, 0, KIND_LOCK_BACK), 51);
    b->processLocks(3);
    EXPECT_TRUE(b->m_arrLockGroups.empty());
    EXPECT_EQ(w.type(1, 0, KIND_LOCK_BACK), 0);
    EXPECT_EQ(w.type(2, 0, KIND_LOCK_BACK), 0);
    w.settle();
}

TEST(Locks, ChainsAlongTheBorderAndTenFragmentsEach) {
    World w;
    ASSERT_TRUE(w.driver.loadRecord(lockedRow(2), 0, 7));
    addLocksAndRegroup(w, {{0, 0, 52, 1}});
    GameBoard* b = w.board();
    // Group 0 is (0, 0) and (1, 0): every side but the one between them; the
    // board's edge counts as a border.
    CandyLockGroup* g0 = b->m_arrLockGroups[0].get();
    EXPECT_EQ(g0->getChildrenCount(), 6u);
    EXPECT_EQ(g0->m_arrChainPieces.size(), 60u);
    // Group 1 has no lock: it opens at the first deletion of anything.
    b->processLocks(5);
    EXPECT_EQ(b->m_arrLockGroups.size(), 1u);
    EXPECT_EQ(b->m_arrLockGroups[0].get(), g0);
    b->processLocks(1);
    EXPECT_TRUE(g0->m_arrChainPieces.empty());
    w.settle();
}

// A screen whose goal panel has an icon for fish 46.
class FishScreen : public board_test::FakeScreen {
public:
    FishScreen() : icon(eng::Node::create()) {
        icon->setPosition(eng::Vec2(300, 1000));
        goals = {46};
        required = {1};
        collected = {0};
    }
    eng::Node* goalIconFor(int type) override { return type == 46 ? icon.get() : nullptr; }
    void targetCandyReached(CandyBlock*, eng::Vec2) override { ++reached; }
    eng::Ref<eng::Node> icon;
    int reached = 0;
};

struct FishGeometry {
    int x1, y1, x2, y2, turns;
    float cx, cy, width, height;
    std::vector<int> cells;
};

TEST(Fish, AreaCentreAndSize) {
    const FishGeometry cases[] = {
        {3, 5, 4, 7, 0, 512, 832, 256, 384, {58, 69, 80, 59, 70, 81}},
        {3, 5, 4, 7, 1, 512, 832, 384, 256, {58, 69, 80, 59, 70, 81}},
        {0, 0, 0, 0, 0, 64, 64, 128, 128, {0}},
        // An area past the board's edge covers only the board's cells.
        {9, 0, 14, 0, 0, 1280, 64, 256, 128, {9, 10}},
    };
    World w;
    ASSERT_TRUE(w.driver.loadRecord(board_test::makeRecord({"98"}), 2, 7));
    for (const auto& c : cases) {
        CandyFish* fish =
            w.board()->createFish(1, c.turns, eng::Rect(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1));
        ASSERT_NE(fish, nullptr);
        EXPECT_FLOAT_EQ(fish->getPosition().x, c.cx);
        EXPECT_FLOAT_EQ(fish->getPosition().y, c.cy);
        EXPECT_EQ(fish->m_arrCells, c.cells);
        const eng::Size size = fish->getContentSize();
        EXPECT_NEAR(size.width * fish->getScaleX(), c.width, 0.01);
        EXPECT_NEAR(size.height * fish->getScaleY(), c.height, 0.01);
        EXPECT_FLOAT_EQ(fish->getRotation(), 90.0f * c.turns);
        EXPECT_EQ(fish->m_nType, 46);
    }
    EXPECT_EQ(g_pObjects[KIND_FISH].size(), 4);
}

TEST(Fish, FreedByItsLastCoverSwimsToTheGoal) {
    FishScreen screen;
    GameBoard::setGameScreen(&screen);
    auto rec = board_test::makeRecord({"98 98 98", "1 2 3"});
    rec->nCovers[0][0] = 44;
    rec->nCovers[1][0] = 45;
    World w;
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 2, 7));
    GameBoard* b = w.board();
    CandyFish* fish = b->createFish(1, 0, eng::Rect(0, 0, 1, 0));
    eng::Ref<CandyFish> keep(fish);
    w.settle();
    EXPECT_NE(w.driver.dumpJson(0, 0, 0).find("\"fish\": {\"0\": [0, 1]}"), std::string::npos);
    // Under the ice and the candies, it shows faintly over the candies.
    eng::Ref<eng::Sprite> glimpse = fish->m_pGlimpse;
    ASSERT_NE(glimpse, nullptr);
    EXPECT_EQ(glimpse->getParent(), b);
    EXPECT_GT(glimpse->getLocalZOrder(), w.at(KIND_CANDY, 0, 0)->getLocalZOrder());
    EXPECT_EQ(glimpse->getPosition(), fish->getPosition());
    EXPECT_FLOAT_EQ(glimpse->getScaleX(), fish->getScaleX());
    EXPECT_GT(glimpse->getOpacity(), 0);
    EXPECT_LT(glimpse->getOpacity(), 255);
    b->deleteCandy(w.at(KIND_CANDY, 0, 0), 0, true);
    EXPECT_EQ(g_pObjects[KIND_FISH].size(), 1) << "a cover is left";
    w.settle();
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    EXPECT_EQ(w.type(1, 0, KIND_COVER), 44);
    EXPECT_EQ(g_pObjects[KIND_FISH].size(), 1);
    w.settle();
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    EXPECT_EQ(g_pObjects[KIND_FISH].size(), 0) << "freed in the same deleteCandy";
    EXPECT_TRUE(b->isFlyingCandyToTarget(fish));
    EXPECT_EQ(glimpse->getParent(), nullptr) << "the fish itself swims up";
    EXPECT_NE(w.driver.dumpJson(0, 0, 0).find("\"fish\": {}"), std::string::npos);
    w.settle();
    EXPECT_EQ(screen.reached, 1);
    EXPECT_EQ(screen.collected[0], 1);
    EXPECT_EQ(fish->getParent(), nullptr);
}

TEST(Fish, WithoutAGoalIconItStaysOutOfGridZero) {
    auto rec = board_test::makeRecord({"98 98", "1 2"});
    rec->nCovers[0][0] = 44;
    World w;
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 2, 7));
    GameBoard* b = w.board();
    CandyFish* fish = b->createFish(1, 0, eng::Rect(0, 0, 0, 0));
    b->deleteCandy(w.at(KIND_CANDY, 0, 0), 0, true);
    EXPECT_EQ(g_pObjects[KIND_FISH].size(), 0);
    w.settle();
    EXPECT_EQ(fish->getParent(), b);
    EXPECT_FLOAT_EQ(fish->getPosition().x, 64);
}

}  // namespace
