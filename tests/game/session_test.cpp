// Game session: set-up from the level file, the moves counter, goal
// deliveries, stars, the win sequence with its bonus phase, and failure.

#include <algorithm>
#include <set>

#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/particle_system.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine/tmx_map.hpp"
#include "game/game_level_info.hpp"
#include "level/level_classification.hpp"
#include "tests/game/game_world.hpp"

using game_test::GameWorld;
using game_test::TestLevel;

namespace {

// Three reds line up when (2, 0) moves right. The blues on the right keep a
// move open (a board without one reshuffles); nothing else matches.
TestLevel redLine(const std::string& moves, const std::string& count = "3") {
    return TestLevel{{"98 98 98 3 98", "98 2 98 2 3", "1 1 98 1 3"},
                     {{"moves", moves}, {"scores", "10,20,100000"}, {"target_index", "1"}, {"target_count", count}}};
}

std::string labelText(eng::Label* l) { return l ? l->getString() : "<none>"; }

}  // namespace

TEST(Session, SetUpReadsTheLevelFile) {
    GameWorld w;
    ASSERT_TRUE(w.open(TestLevel{{"98 98 98"},
                                 {{"moves", "17"}, {"scores", "100,"}, {"target_index", "1,3"}, {"target_count", "4,9"}}}));
    GameLayer* s = w.screen();
    EXPECT_EQ(s->m_nMoves, 17);
    EXPECT_EQ(labelText(s->m_pMovesLabel), "17");
    // A threshold the list does not give keeps its default.
    EXPECT_EQ(s->m_nStarScores, (std::array<int, 3>{100, 5000, 8000}));
    ASSERT_EQ(s->m_nGoalCount, 2);
    EXPECT_EQ(s->m_nGoalTypes[0], 0);
    EXPECT_EQ(s->m_nGoalTypes[1], 2);
    EXPECT_EQ(s->m_nGoalRequired[1], 9);
    EXPECT_EQ(s->goalIconFor(3), s->m_arrGoalIcons[1]);
    EXPECT_EQ(s->m_pGoalLabels[1]->getString(), "9");
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(labelText(s->m_pScoreLabel), "0");
    EXPECT_EQ(s->getTag(), TAG_GAME);
    EXPECT_EQ(w.host.events, (std::vector<std::pair<int, int>>{{30, 0}}));
}

TEST(Session, GoalIconsArePlacedByCount) {
    auto Y = GameLayer::getChangePositionY;
    struct Case {
        std::string types;
        std::vector<eng::Vec2> at;
    };
    const Case cases[] = {
        {"1", {{89, Y(925) + 65}}},
        {"1,2,3,4", {{56.5f, Y(1022.5f)}, {121.5f, Y(1022.5f)}, {56.5f, Y(957.5f)}, {121.5f, Y(957.5f)}}},
    };
    for (const auto& c : cases) {
        GameWorld w;
        ASSERT_TRUE(w.open(TestLevel{{"98 98 98"}, {{"moves", "5"}, {"target_index", c.types}, {"target_count", "9,9,9,9"}}}));
        const auto& icons = w.screen()->m_arrGoalIcons;
        ASSERT_EQ(icons.size(), c.at.size());
        for (size_t g = 0; g < icons.size(); ++g) {
            EXPECT_NEAR(icons[g]->getPositionX(), c.at[g].x, 1e-3) << c.types << " goal " << g;
            EXPECT_NEAR(icons[g]->getPositionY(), c.at[g].y, 1e-3) << c.types << " goal " << g;
        }
    }
}

TEST(Session, BadGoalsAreDroppedWithAMessage) {
    GameWorld w;
    const std::string file = (w.root / "Glacey_res/levels/40.tmx").string();
    std::ofstream(file) << game_test::tmxText(TestLevel{
        {"98"}, {{"moves", "-3"}, {"target_index", "1,0,200,2"}, {"target_count", "5,6,7,8"}}});
    auto map = eng::TmxMap::loadFile(file);
    ASSERT_TRUE(map.map) << map.error;
    GameLevelInfo info = readGameLevelInfo(*map.map, false, "40.tmx");
    EXPECT_EQ(info.moves, 0);
    ASSERT_EQ(info.goalCount, 2);
    EXPECT_EQ(info.goalTypes[1], 2);
    EXPECT_EQ(info.goalRequired[1], 8);  // the count of its own list position
    EXPECT_EQ(info.problems.size(), 3u);
    for (const auto& p : info.problems) EXPECT_EQ(p.rfind("40.tmx: ", 0), 0u) << p;
    // A boss level gives every goal the first count.
    info = readGameLevelInfo(*map.map, true, "40.tmx");
    EXPECT_EQ(info.goalRequired[1], 5);
}

TEST(Session, OnlyMatchingSwapsCountMoves) {
    GameWorld w;
    ASSERT_TRUE(w.open(redLine("10")));
    ASSERT_TRUE(w.waitForTouches());
    w.swap(0, 1, DIR_RIGHT);  // 98 with 2: no match, swaps back
    ASSERT_TRUE(w.waitForTouches());
    EXPECT_EQ(w.screen()->m_nMoves, 10);
    w.swap(2, 0, DIR_RIGHT);
    EXPECT_EQ(w.screen()->m_nMoves, 9);
    EXPECT_EQ(labelText(w.screen()->m_pMovesLabel), "9");
}

TEST(Session, DeliveredPiecesCountForTheirGoal) {
    GameWorld w;
    ASSERT_TRUE(w.open(redLine("10", "4")));
    ASSERT_TRUE(w.waitForTouches());
    w.swap(2, 0, DIR_RIGHT);
    GameLayer* s = w.screen();
    // Counted on arrival, not when cleared.
    w.step(20);
    EXPECT_EQ(s->m_nGoalCollected[0], 0);
    ASSERT_TRUE(w.waitForTouches());
    EXPECT_EQ(s->m_nGoalCollected[0], 3);
    EXPECT_EQ(s->m_pGoalLabels[0]->getString(), "1");
    EXPECT_TRUE(s->m_pGoalLabels[0]->isVisible());
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
    EXPECT_TRUE(s->isTargetCandy(1));
    EXPECT_FALSE(s->isTargetCandy(2));
}

TEST(Session, StarsAtTheThresholds) {
    struct Case {
        int score, stars;
    };
    const Case cases[] = {{99, 0}, {100, 1}, {250, 2}, {300, 3}};
    for (const auto& c : cases) {
        GameWorld w;
        ASSERT_TRUE(w.open(TestLevel{{"98 98"}, {{"moves", "5"}, {"scores", "100,200,300"}, {"target_index", "1"},
                                                {"target_count", "9"}}}));
        GameLayer* s = w.screen();
        g_nScore = c.score;
        s->updateGameInfos();
        s->updateGameInfos();  // a second refresh awards nothing twice
        EXPECT_EQ(s->m_nStars, c.stars) << c.score;
        for (int i = 0; i < 3; ++i) {
            const std::string path = s->m_pStarMarks[i]->getTexture()->getPath();
            EXPECT_EQ(path.find("game_star.png") != std::string::npos, i < c.stars) << c.score << " star " << i;
        }
    }
}

TEST(Session, WinThenCelebrationThenBonusThenDialog) {
    struct Case {
        int level, available;
        int availableAfter, interstitials;
    };
    // Up to level 20 the win itself asks for an interstitial (above, the
    // complete dialog does, later); only the highest unlocked level unlocks.
    // The last level unlocks nothing past the map.
    const Case cases[] = {{30, 30, 31, 0}, {20, 20, 21, 1}, {30, 35, 35, 0}, {150, 150, 150, 0}};
    for (const auto& c : cases) {
        GameWorld w;
        // Plain candies that never match stay for the bonus shots.
        TestLevel def{{"2 4 2 4 2", "4 2 4 2 4", "98 98 1 98 98", "1 1 98 1 98"},
                       {{"moves", "4"}, {"target_index", "1"}, {"target_count", "3"}}};
        ASSERT_TRUE(w.open(def, c.level));
        g_nAvailableLevelIndex = c.available;
        ASSERT_TRUE(w.waitForTouches());
        w.swap(2, 0, DIR_RIGHT);
        GameLayer* s = w.screen();
        float t = 0, tComplete = -1, tOver = -1, tBonusFlag = -1, tBonusState = -1, tWin = -1;
        std::set<std::string> movesShown;
        while (t < 30 && tWin < 0) {
            w.step(1);
            t += GameWorld::FRAME;
            if (tComplete < 0 && s->m_nGameState == GAME_STATE_COMPLETE) tComplete = t;
            if (tOver < 0 && g_GameOver) tOver = t;
            if (tBonusFlag < 0 && s->m_bBonusPhase) tBonusFlag = t;
            if (tBonusState < 0 && s->m_nGameState == GAME_STATE_BONUS) tBonusState = t;
            if (tWin < 0 && g_GamePause) tWin = t;
            if (tBonusFlag >= 0) movesShown.insert(s->m_pMovesLabel->getString());
        }
        ASSERT_GT(tComplete, 0) << c.level;
        EXPECT_NEAR(tOver - tComplete, 2.0f, 0.1f);    // 2 s wait, then the celebration
        EXPECT_NEAR(tBonusFlag - tOver, 3.0f, 0.05f);  // 3 s later the bonus phase
        EXPECT_GT(tBonusState, tBonusFlag);            // the shots fly before the first explosion
        ASSERT_GT(tWin, tBonusState);
        EXPECT_EQ(movesShown, (std::set<std::string>{"3", "2", "1", "0"}));
        EXPECT_EQ(g_nAvailableLevelIndex, c.availableAfter) << c.level;
        EXPECT_TRUE(g_NewGame);
        EXPECT_EQ(w.host.events.back(), std::make_pair(c.level, 1));
        EXPECT_EQ(w.host.interstitials, c.interstitials) << c.level;
    }
}

TEST(Session, OutOfMovesWithAGoalOpenFails) {
    GameWorld w;
    ASSERT_TRUE(w.open(redLine("1", "10")));
    ASSERT_TRUE(w.waitForTouches());
    w.swap(2, 0, DIR_RIGHT);
    GameLayer* s = w.screen();
    EXPECT_EQ(labelText(s->m_pMovesLabel), "0");
    // Not while the cleared reds are still on their way to the panel.
    w.step(30);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
    w.seconds(3);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_FAILED);
    EXPECT_TRUE(g_GameOver);
    EXPECT_EQ(s->m_nGoalCollected[0], 3);
    // First the continue dialog; giving up there shows the failed one.
    EXPECT_TRUE(s->getChildByTag(10007));
    EXPECT_EQ(w.host.events.back(), std::make_pair(30, 0));
    s->ShowFailed(1);
    EXPECT_EQ(w.host.events.back(), std::make_pair(30, 2));

    // Continuing gives five moves and play again; the banner shows from zero.
    s->add5Moves();
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
    EXPECT_FALSE(g_GameOver);
    EXPECT_EQ(s->m_nMoves, 5);
    EXPECT_GT(s->m_pFiveMovesTip->getNumberOfRunningActions(), 0u);
    w.seconds(2);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
}

TEST(Session, NoSwapAfterTheLastMoveWhileGoalPiecesFly) {
    GameWorld w;
    ASSERT_TRUE(w.open(redLine("1", "10")));
    ASSERT_TRUE(w.waitForTouches());
    w.swap(2, 0, DIR_RIGHT);
    GameLayer* s = w.screen();
    // The board takes touches again before the reds reach the panel and the
    // session sees the moves run out; the blue swap there must not be made.
    ASSERT_TRUE(w.waitForTouches());
    ASSERT_EQ(s->m_nGameState, GAME_STATE_PLAYING);
    w.swap(3, 2, DIR_RIGHT);
    EXPECT_EQ(s->m_nMoves, 0);
    EXPECT_EQ(w.board()->getObject(KIND_CANDY, cellIndex(3, 2))->m_nType, CANDY_BLUE);
    w.seconds(3);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_FAILED);
}

// Reshuffling keeps the pieces: with too few candies no reshuffle can give a
// move, and the level must end instead of reshuffling for ever.
TEST(Session, ABoardThatCanNeverMoveAgainFailsTheLevel) {
    GameWorld w;
    ASSERT_TRUE(w.open(TestLevel{{"1 2 98 3"}, {{"moves", "20"}, {"target_index", "1"}, {"target_count", "9"}}}));
    GameLayer* s = w.screen();
    w.seconds(5);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING);  // the first reshuffles are still tried
    w.seconds(15);
    EXPECT_EQ(s->m_nGameState, GAME_STATE_FAILED);
    EXPECT_TRUE(g_GameOver);
    EXPECT_EQ(s->m_nMoves, 20);
    // No continue offer: five more moves could not help.
    EXPECT_FALSE(s->getChildByTag(10007));
    EXPECT_EQ(w.host.events.back(), std::make_pair(30, 2));
}

TEST(Session, FiveMovesBannerOnlyWhenReachingFive) {
    struct Case {
        int moves;
        bool viaAdd5;
        bool banner;
    };
    const Case cases[] = {{6, false, true}, {7, false, false}, {6, true, false}, {0, true, true}};
    for (const auto& c : cases) {
        GameWorld w;
        ASSERT_TRUE(w.open(TestLevel{{"98 98"}, {{"moves", std::to_string(c.moves)}, {"target_index", "1"},
                                                {"target_count", "9"}}}));
        GameLayer* s = w.screen();
        if (c.viaAdd5)
            s->add5Moves();
        else
            s->decreaseMoves();
        EXPECT_EQ(s->m_pFiveMovesTip->getNumberOfRunningActions() > 0, c.banner) << c.moves << " " << c.viaAdd5;
    }
}

TEST(Session, NoGoalsIsCompleteAtOnce) {
    GameWorld w;
    ASSERT_TRUE(w.open(TestLevel{{"98 98"}, {{"moves", "3"}}}));
    ASSERT_TRUE(w.waitForTouches(5) || true);
    w.seconds(1.5f);
    EXPECT_EQ(w.screen()->m_nGameState, GAME_STATE_COMPLETE);
}

TEST(Session, MissingLevelGivesNoScreen) {
    GameWorld w;
    g_nLevelIndex = 77;
    EXPECT_FALSE(GameLayer::scene());
    EXPECT_EQ(GameLayer::getInstance(), nullptr);
    EXPECT_NE(GameLayer::lastError(), "");
}

TEST(Session, BonusPhaseEndsEvenIfTheBoardNeverSettles) {
    GameWorld w;
    TestLevel def{{"2 4 2 4 2", "98 98 1 98 98", "1 1 98 1 98"},
                   {{"moves", "2"}, {"target_index", "1"}, {"target_count", "3"}}};
    ASSERT_TRUE(w.open(def));
    ASSERT_TRUE(w.waitForTouches());
    w.swap(2, 0, DIR_RIGHT);
    GameLayer* s = w.screen();
    float t = 0;
    while (!s->m_bBonusPhase && t < 30) {
        w.step(1);
        t += GameWorld::FRAME;
    }
    ASSERT_TRUE(s->m_bBonusPhase);
    // Endless cascades: the board stays busy from here on.
    float busy = 0;
    while (!g_GamePause && busy < 40) {
        w.board()->delay(0.5f);
        w.step(1);
        busy += GameWorld::FRAME;
    }
    EXPECT_TRUE(g_GamePause);
    // Two shots (0.2 s each) plus 1.1 s, then the limit.
    EXPECT_NEAR(busy, 0.2f * 1 + 1.1f + BONUS_TIME_LIMIT, 0.1f);
    EXPECT_EQ(w.host.events.back(), std::make_pair(30, 1));
}

TEST(Session, BossLevelCountsEveryDeliveryForAllGoals) {
    GameWorld w;
    // Three goal types and one count: a boss level.
    ASSERT_TRUE(w.open(TestLevel{{"98 98 98"}, {{"moves", "9"}, {"target_index", "1,2,3"}, {"target_count", "30"}}}));
    GameLayer* s = w.screen();
    ASSERT_EQ(s->levelType(), LEVEL_BOSS);
    ASSERT_TRUE(s->m_pBossBarFill);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(s->m_nGoalRequired[g], 30);
        EXPECT_FALSE(s->m_pGoalLabels[g]->isVisible());
    }
    for (int i = 0; i < 12; ++i) s->countDeliveredPiece(i % 2 ? 2 : 3);
    s->updateGameInfos();
    for (int g = 0; g < 3; ++g) EXPECT_EQ(s->m_nGoalCollected[g], 12);
    EXPECT_NEAR(s->m_pBossBarFill->getContentSize().width, 84, 1e-3);
    EXPECT_EQ(labelText(s->m_pBossLabel), "12 / 30");
}

TEST(Session, GoalArrivalEffectAtMostOncePerTypeIn03Seconds) {
    GameWorld w;
    ASSERT_TRUE(w.open(redLine("10")));
    GameLayer* s = w.screen();
    GameBoard* b = w.board();
    auto bursts = [b] {
        int n = 0;
        for (auto& c : b->getChildren())
            if (dynamic_cast<eng::ParticleSystem*>(c.get())) ++n;
        return n;
    };
    eng::Ref<CandyBlock> red(b->getObject(KIND_CANDY, 0, 0));
    ASSERT_TRUE(red);
    b->m_fTime = 10.0f;
    s->targetCandyReached(red.get(), eng::Vec2(0, 0));
    b->m_fTime = 10.2f;
    s->targetCandyReached(red.get(), eng::Vec2(0, 0));
    EXPECT_EQ(bursts(), 1);
    b->m_fTime = 10.35f;
    s->targetCandyReached(red.get(), eng::Vec2(0, 0));
    EXPECT_EQ(bursts(), 2);
}

// A tap once the celebration runs hurries it and the bonus phase on to the
// complete dialog, with the score, stars and coins of watching it through.
TEST(Session, ATapSkipsTheCelebrationAndBonusPhaseToTheSameResult) {
    struct Outcome {
        int score = 0, stars = 0, coins = 0, frames = 0;
        int celebrationFrames = 0;  // from the celebration's start to the dialog
        std::string movesShown;
    };
    auto play = [](bool skip) {
        Outcome out;
        GameWorld w;
        TestLevel def{{"2 4 2 4 2", "4 2 4 2 4", "98 98 1 98 98", "1 1 98 1 98"},
                      {{"moves", "9"}, {"target_index", "1"}, {"target_count", "3"}, {"scores", "100,200,900"}}};
        EXPECT_TRUE(w.open(def, 30, 11));
        EXPECT_TRUE(w.waitForTouches());
        w.swap(2, 0, DIR_RIGHT);
        GameLayer* s = w.screen();
        bool tapped = false;
        for (; out.frames < 60 * 60 && !g_GamePause; ++out.frames) {
            if (g_GameOver) ++out.celebrationFrames;
            if (skip && !tapped && g_GameOver && s->m_nGameState == GAME_STATE_COMPLETE) {
                w.tap(eng::Vec2(324, 600));
                tapped = true;
            }
            w.step(1);
        }
        EXPECT_TRUE(g_GamePause) << "the complete dialog came";
        EXPECT_EQ(w.director->getUpdatesPerStep(), 1) << "back to one update a frame";
        out.score = g_nScore;
        out.stars = s->m_nStars;
        out.coins = g_nCoin;
        out.movesShown = s->m_pMovesLabel->getString();
        return out;
    };
    const Outcome watched = play(false);
    const Outcome skipped = play(true);
    EXPECT_GT(watched.score, 0);
    EXPECT_EQ(skipped.score, watched.score);
    EXPECT_EQ(skipped.stars, watched.stars);
    EXPECT_EQ(skipped.coins, watched.coins);
    EXPECT_EQ(skipped.movesShown, "0");
    EXPECT_EQ(watched.movesShown, "0");
    EXPECT_LT(skipped.celebrationFrames * 10, watched.celebrationFrames)
        << "skipped in " << skipped.celebrationFrames << " frames, watched in " << watched.celebrationFrames;
}
