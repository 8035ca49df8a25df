// The bot on a small crafted level: it wins with a fixed seed, a seed gives
// the same report every time (in this process and through the worker
// processes of glacey-sim), and a level that cannot be read is an error;
// the look-ahead bot's cascades and its boosters on crafted boards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "tests/game/game_world.hpp"
#include "tests/support/level_sandbox.hpp"
#include "tools/sim/bot_mode.hpp"
#include "tools/sim/bot_report.hpp"
#include "tools/sim/lookahead_player.hpp"
#include "tools/sim/quick_win_check.hpp"
#include "tools/sim/session_driver.hpp"
#include "board/game_board.hpp"
#include "engine/sprite.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int LEVEL = 30;  // past the starter levels, so the win has its bonus phase

// A resource folder that links every data folder of res/ and holds only the
// crafted level: a 6 x 6 board of four colours, filled by the refill, with
// 12 reds to collect in 20 moves.
class CraftedRes {
public:
    CraftedRes() : sandbox("glacey-sim-bot-test"), root(sandbox.root()) { sandbox.writeLevel(LEVEL, levelText()); }

    static std::string levelText(int reds = 12) {
        const int n = 6;
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
            << "renderorder=\"right-down\" width=\"" << n << "\" height=\"" << n
            << "\" tilewidth=\"128\" tileheight=\"128\" infinite=\"0\">\n <properties>\n"
            << "  <property name=\"ColorProbability\" value=\"1,1,1,1\"/>\n"
            << "  <property name=\"moves\" value=\"20\"/>\n"
            << "  <property name=\"scores\" value=\"500,1000,2000\"/>\n"
            << "  <property name=\"target_count\" value=\"" << reds << "\"/>\n"
            << "  <property name=\"target_index\" value=\"1\"/>\n"
            << " </properties>\n <tileset firstgid=\"1\" source=\"tilesets/pieces.tsx\"/>\n"
            << " <tileset firstgid=\"105\" source=\"tilesets/cells.tsx\"/>\n";
        for (const char* layer : {"blocks", "jewels"}) {
            out << " <layer name=\"" << layer << "\" width=\"" << n << "\" height=\"" << n
                << "\">\n  <data encoding=\"csv\">\n";
            for (int i = 0; i < n * n; ++i)
                out << (std::string(layer) == "blocks" ? "105" : "0") << (i + 1 < n * n ? "," : "\n");
            out << "</data>\n </layer>\n";
        }
        out << "</map>\n";
        return out.str();
    }

    test_support::LevelSandbox sandbox;
    fs::path root;
};

BotOptions options(const CraftedRes& res, long seed) {
    BotOptions o;
    o.levels = {LEVEL};
    o.runs = 2;
    o.seed = seed;
    o.check = true;
    o.resDir = res.root.string();
    return o;
}

BotReport inProcess(const BotOptions& o) {
    BotReport r;
    r.baseSeed = o.seed;
    r.runsPerLevel = o.runs;
    r.checked = o.check;
    r.boosters = o.boosters;
    for (int level : o.levels) r.levels.push_back(summarise(level, playLevelRuns(o, level)));
    return r;
}

}  // namespace

TEST(SimBot, WinsTheCraftedLevelAndASeedRepeats) {
    CraftedRes res;
    const BotReport first = inProcess(options(res, 5));
    ASSERT_EQ(first.levels.size(), 1u);
    const BotLevelStats& s = first.levels[0];
    EXPECT_EQ(s.firstProblem, "");
    EXPECT_EQ(s.runs, 2);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(s.violations, 0);
    EXPECT_GE(s.movesMin, 1);
    EXPECT_LE(s.movesMax, 20);
    EXPECT_GT(s.scoreMean, 0);
    EXPECT_GT(s.boardTimePerMove, 0);
    EXPECT_EQ(s.stars[0] + s.stars[1] + s.stars[2] + s.stars[3], 2);

    const std::string json = formatJson(first, false);
    EXPECT_EQ(formatJson(inProcess(options(res, 5)), false), json);
    // The worker processes of the command line play the same games.
    EXPECT_EQ(formatJson(runBot(options(res, 5), {}), false), json);
}

TEST(SimBot, ARunDoesNotDependOnTheRunsBeforeIt) {
    CraftedRes res;
    const std::string dir = res.root.string();
    const BotRunResult alone = playLevelOnce(dir, LEVEL, 11, true);
    playLevelOnce(dir, LEVEL, 12, true);
    const BotRunResult after = playLevelOnce(dir, LEVEL, 11, true);
    EXPECT_TRUE(alone.won);
    EXPECT_EQ(after.movesUsed, alone.movesUsed);
    EXPECT_EQ(after.score, alone.score);
    EXPECT_EQ(after.frames, alone.frames);
    EXPECT_EQ(after.violation, "");
}

TEST(SimBot, RunsOfALevelGetTheirOwnSeeds) {
    EXPECT_EQ(deriveSeed(5, 30, 0), deriveSeed(5, 30, 0));
    EXPECT_NE(deriveSeed(5, 30, 0), deriveSeed(5, 30, 1));
    EXPECT_NE(deriveSeed(5, 30, 0), deriveSeed(5, 31, 0));
    EXPECT_NE(deriveSeed(5, 30, 0), deriveSeed(6, 30, 0));
    EXPECT_GT(deriveSeed(-7, 1, 0), 0);
}

TEST(SimBot, CommandLine) {
    CraftedRes res;
    const std::string json = (res.root / "report.json").string();
    const std::string exe = GLACEY_SIM_EXE;
    const std::string dir = " --res-dir " + res.root.string();
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"--bot --level 30 --runs 2 --seed 5 --jobs 2 --check --json " + json, 0},
        {"--bot --level 31 --runs 1", 1},  // no such level file
        {"--bot --level 5-3", 2},
        {"--bot --level 30 --runs 0", 2},
        {"--bot --level 30 --swaps 1,1,up", 2},
        {"--bot --level 30 --boosters 1", 2},  // the greedy bot plays none
        {"--bot --level 30 --player lookahead --boosters -1", 2},
    };
    for (const Case& c : cases) {
        const int rc = std::system((exe + " " + c.args + dir + " > /dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.args;
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.args;
    }
    std::ifstream in(json);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"wins\": 2"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"frames_per_second\""), std::string::npos);
}

TEST(SimBot, FindsALevelThatOneSwapWins) {
    CraftedRes res;
    constexpr int ONE_RED = 31;
    res.sandbox.writeLevel(ONE_RED, CraftedRes::levelText(1));
    const auto found = quickWinFindings(res.root.string(), ONE_RED, 4);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("one swap meets the goals in"), std::string::npos) << found[0];
    EXPECT_TRUE(quickWinFindings(res.root.string(), LEVEL, 4).empty());
}

// One move, six reds. Every red swap takes three; the blue swap in the
// bottom row takes none itself, but its cascade lines up two rows of three.
// The greedy bot takes a red swap and fails; looking ahead finds the cascade.
TEST(SimBot, LookingAheadFindsTheCascadeTheGreedyBotMisses) {
    CraftedRes res;
    constexpr int CASCADE = 32;
    game_test::TestLevel level{{"2 4 5 2 6 4 2",  //
                                "4 6 1 1 2 5 4",  //
                                "5 2 4 6 1 2 1",  //
                                "6 1 1 5 3 4 3",  //
                                "1 5 3 2 4 6 1",  //
                                "2 3 6 3 5 2 1"},
                               {{"moves", "1"}, {"target_index", "1"}, {"target_count", "6"}, {"scores", "100,200,300"}}};
    res.sandbox.writeLevel(CASCADE, game_test::tmxText(level));
    const std::string dir = res.root.string();
    const BotRunResult greedy = playLevelOnce(dir, CASCADE, 3, true);
    const BotRunResult ahead = playLevelOnce(dir, CASCADE, 3, true, false, -1, BotPlayer::LookAhead);
    EXPECT_EQ(greedy.error + ahead.error + greedy.violation + ahead.violation, "");
    EXPECT_TRUE(greedy.decided);
    EXPECT_FALSE(greedy.won);
    EXPECT_EQ(greedy.movesUsed, 1);
    EXPECT_TRUE(ahead.won);
    EXPECT_EQ(ahead.movesUsed, 1);
}

// Boosters, held one of each: played only when they finish the level on its
// last moves. One lone red on a board whose refill brings no reds: no swap
// can collect it, the hammer can. The crafted level of 12 reds in 20 moves
// is won by swaps, so its boosters stay unspent.
TEST(SimBot, BoostersOnlyWhenTheyFinishTheLevel) {
    CraftedRes res;
    constexpr int LONE_RED = 33;
    game_test::TestLevel lone{{"2 3 4 5 2 3",  //
                               "3 4 5 2 3 4",  //
                               "4 5 2 3 1 5",  //
                               "5 2 3 4 5 2",  //
                               "2 2 4 2 4 3"},
                              {{"moves", "1"}, {"target_index", "1"}, {"target_count", "1"}, {"scores", "100,200,300"}}};
    res.sandbox.writeLevel(LONE_RED, game_test::tmxText(lone));
    // The same with a lesson on show (it shows after the first swap), which
    // the bot closes before its taps.
    constexpr int LONE_RED_TAUGHT = 34;
    lone.properties["teach"] = "hammer";
    lone.properties["moves"] = "3";
    res.sandbox.writeLevel(LONE_RED_TAUGHT, game_test::tmxText(lone));
    struct Case {
        const char* name;
        int level, boosters;
        bool won;
        std::array<int, BOOSTER_COUNT> used;
    };
    const Case cases[] = {
        {"no booster held: the lone red stays", LONE_RED, 0, false, {0, 0, 0, 0, 0}},
        {"the hammer, cheapest, takes the lone red", LONE_RED, 1, true, {1, 0, 0, 0, 0}},
        {"past the lesson on show", LONE_RED_TAUGHT, 1, true, {1, 0, 0, 0, 0}},
        {"a level the swaps win keeps its boosters", LEVEL, 1, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const BotRunResult r =
            playLevelOnce(res.root.string(), c.level, 3, true, false, -1, BotPlayer::LookAhead, c.boosters);
        EXPECT_EQ(r.error + r.violation, "") << c.name;
        EXPECT_TRUE(r.decided) << c.name;
        EXPECT_EQ(r.won, c.won) << c.name;
        EXPECT_EQ(r.boostersUsed, c.used) << c.name;
    }
    // The same games through the worker processes, booster counts included;
    // a report without boosters has no booster fields.
    BotOptions o = options(res, 5);
    o.levels = {LONE_RED};
    o.player = BotPlayer::LookAhead;
    o.boosters = 1;
    const std::string json = formatJson(inProcess(o), false);
    EXPECT_NE(json.find("\"boosters_used\": [2, 0, 0, 0, 0]"), std::string::npos) << json;
    EXPECT_EQ(formatJson(runBot(o, {}), false), json);
    o.boosters = 0;
    EXPECT_EQ(formatJson(runBot(o, {}), false).find("boosters"), std::string::npos);
}

// The extra moves: on the last move only, and only with every goal at least
// three quarters collected (the goal panel's counts are set for the case).
TEST(SimBot, ExtraMovesOnTheLastMoveWithTheGoalsNearlyMet) {
    CraftedRes res;
    struct Case {
        const char* name;
        int movesLeft, collected, required;
        bool extraMoves;
    };
    const Case cases[] = {
        {"last move, three quarters collected", 1, 30, 40, true},
        {"last move, less collected", 1, 29, 40, false},
        {"two moves left", 2, 30, 40, false},
    };
    for (const Case& c : cases) {
        SessionDriver session(res.root.string());
        std::string error;
        ASSERT_TRUE(session.open(LEVEL, 3, error)) << error;
        for (int i = 0; i < 600 && !session.readyForSwap(); ++i) session.step();
        ASSERT_TRUE(session.readyForSwap()) << c.name;
        GameLayer* screen = session.screen();
        g_BoosterInfos[BOOSTER_MOVES].nCount = 1;
        screen->m_nMoves = c.movesLeft;
        screen->m_nGoalCollected[0] = c.collected;
        screen->m_nGoalRequired[0] = c.required;
        const auto move = chooseMoveLookingAhead(session, 1);
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(move->isBooster, c.extraMoves) << c.name;
        if (move->isBooster) {
            EXPECT_EQ(move->booster.booster, BOOSTER_MOVES) << c.name;
            EXPECT_TRUE(session.useBooster(BOOSTER_MOVES, move->booster.col, move->booster.row)) << c.name;
            EXPECT_EQ(screen->m_nMoves, c.movesLeft + 5) << c.name;
        }
    }
}

// A booster asked for while the board still moves is tapped once it is
// still, as a player would, instead of being refused.
TEST(SimBot, ABoosterWaitsForTheBoardToBeStill) {
    CraftedRes res;
    SessionDriver session(res.root.string());
    std::string error;
    ASSERT_TRUE(session.open(LEVEL, 3, error)) << error;
    ASSERT_TRUE(session.waitUntilReady(10));
    const auto swap = chooseSwap(session.board(), session.screen());
    ASSERT_TRUE(swap);
    ASSERT_GE(session.swap(swap->swap), SWAP_MATCH_AT_TARGET);
    ASSERT_FALSE(session.readyForSwap());
    g_BoosterInfos[BOOSTER_HAMMER].nCount = 1;
    EXPECT_TRUE(session.useBooster(BOOSTER_HAMMER, 0, 0));
    EXPECT_EQ(g_BoosterInfos[BOOSTER_HAMMER].nCount, 0);
}

// A resource folder given relative to the working folder still finds the
// picture the level's tileset names (it was looked for under the folder twice).
TEST(SimBot, ARelativeResourceFolderFindsTheTilesetPicture) {
    CraftedRes res;
    const fs::path was = fs::current_path();
    fs::current_path(res.root.parent_path());
    SessionDriver session(res.root.filename().string());
    std::string error;
    const bool opened = session.open(LEVEL, 3, error);
    fs::current_path(was);
    ASSERT_TRUE(opened) << error;
    ASSERT_TRUE(session.board() && session.board()->m_pMap);
    const eng::Sprite* tile = nullptr;
    for (const auto& layer : session.board()->m_pMap->getChildren())
        for (const auto& child : layer->getChildren())
            if (!tile) tile = dynamic_cast<const eng::Sprite*>(child.get());
    ASSERT_TRUE(tile);
    EXPECT_NE(tile->getTexture(), nullptr);
}
