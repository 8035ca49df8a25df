// Input scripts through the real executable, offscreen: a hand-written
// session, its recording replayed, tampered recordings, and the player's
// own save left alone by a replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kScripts = std::string(GLACEY_SOURCE_DIR) + "/tests/desktop/scripts";

struct RunResult {
    int status;
    std::string errors;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult glacey(const std::string& args, const std::string& env = "") {
    // Tests run in parallel: each has its own file for the game's messages.
    const std::string errFile = std::string(GLACEY_TEST_OUT_DIR) + "/replay-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".err";
    const std::string cmd = env + " \"" + GLACEY_EXE + "\" --res-dir \"" GLACEY_RES_DIR "\" " + args + " > /dev/null 2> \"" +
                            errFile + "\"";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(errFile)};
}

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(GLACEY_TEST_OUT_DIR) / "replay";
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(Replay, ScriptedPauseResumeAndSwapThenItsRecordingReplaysExactly) {
    const fs::path rec = dir / "recorded.txt";
    fs::remove(rec);
    const RunResult scripted = glacey("--replay \"" + kScripts + "/pause-resume-swap.txt\" --record \"" + rec.string() +
                                "\" --screenshot \"" + (dir / "scripted.png").string() + "\"");
    ASSERT_EQ(scripted.status, 0) << scripted.errors;
    EXPECT_NE(scripted.errors.find("7 checks matched"), std::string::npos) << scripted.errors;

    // The recording holds the same input and a check every second; replayed, every check matches.
    const std::string text = readAll(rec);
    EXPECT_NE(text.find("key back\n"), std::string::npos);
    EXPECT_NE(text.find("moves=25"), std::string::npos);
    const RunResult replayed = glacey("--replay \"" + rec.string() + "\" --screenshot \"" + (dir / "replayed.png").string() + "\"");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_NE(replayed.errors.find("6 checks matched"), std::string::npos) << replayed.errors;
}

// Every hand-written script in tests/desktop/scripts plays to its end with
// every check met (dialogs, the back key, boosters, quitting, through the
// player's input path), and what it recorded on the way replays exactly.
TEST_F(Replay, EveryScriptPassesAndItsRecordingReplays) {
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(kScripts)) {
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++scripts;
        const fs::path rec = dir / entry.path().filename().replace_extension(".recorded");
        const RunResult r = glacey("--replay \"" + entry.path().string() + "\" --record \"" + rec.string() +
                                   "\" --screenshot \"" +
                                   (dir / entry.path().filename().replace_extension(".png")).string() + "\"");
        EXPECT_EQ(r.status, 0) << r.errors;
        const RunResult again = glacey("--replay \"" + rec.string() + "\" --screenshot /dev/null");
        EXPECT_EQ(again.status, 0) << again.errors;
    }
    EXPECT_GE(scripts, 4);
}

TEST_F(Replay, TamperedRecordingsFailNamingTheStep) {
    const fs::path rec = dir / "base.txt";
    ASSERT_EQ(glacey("--replay \"" + kScripts + "/pause-resume-swap.txt\" --record \"" + rec.string() +
                     "\" --screenshot /dev/null")
                  .status,
              0);
    const std::string text = readAll(rec);
    struct Case {
        std::string name;
        std::regex from;
        std::string to;
        int status;
        std::regex message;
    };
    const std::vector<Case> cases = {
        // A check that says otherwise: that check's step fails.
        {"check", std::regex("moves=25"), "moves=24", 3,
         std::regex(": step 2[0-9][0-9] \\(line [0-9]+\\): moves is 25, expected 24")},
        // The swap begun off the board: no move is made, the next check finds it.
        {"input", std::regex("touch 0 began [0-9.]+ [0-9.]+(\nat [0-9]+\ntouch 0 moved)"), "touch 0 began 10 10$1", 3,
         std::regex(": step 2[0-9][0-9] \\(line [0-9]+\\): score is 0, expected [0-9]+; moves is 26, expected 25; "
                    "board is [0-9a-f]{16}, expected [0-9a-f]{16}")},
        // A broken line is refused before anything runs.
        {"syntax", std::regex("key back"), "key bak", 1, std::regex("tampered.txt:[0-9]+: 'key' wants: key back\\|menu")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tampered = dir / "tampered.txt";  // only this test writes it
        writeAll(tampered, std::regex_replace(text, c.from, c.to, std::regex_constants::format_first_only));
        const RunResult r = glacey("--replay \"" + tampered.string() + "\" --screenshot /dev/null");
        EXPECT_EQ(r.status, c.status) << r.errors;
        EXPECT_TRUE(std::regex_search(r.errors, c.message)) << r.errors;
    }
}

TEST_F(Replay, NeverTouchesThePlayersSave) {
    // The player's own data folder, found through the environment as the game does.
    const fs::path player = dir / "player-data";
    fs::remove_all(player);
    fs::create_directories(player);
    const std::string save = "settings-store 1\ni Coins 999\nend 1\n";
    writeAll(player / "settings.txt", save);
    const fs::path script = dir / "spend.txt";
    writeAll(script,
             "glacey-input 1\nseed 2\nlevel 1\nsave settings-store 1\nsave i Coins 40\nsave end 1\n"
             "wait 60\nexpect coins 40\nkey back\nwait 30\n");
    const fs::path tmp = dir / "tmp";
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    const std::string env = "GLACEY_DATA_DIR=\"" + player.string() + "\" HOME=\"" + player.string() +
                            "\" TMPDIR=\"" + tmp.string() + "\"";
    const RunResult r = glacey("--replay \"" + script.string() + "\" --screenshot /dev/null", env);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(readAll(player / "settings.txt"), save);
    EXPECT_FALSE(fs::exists(player / "recordings"));
    // The replay's own folder is gone too, the game's last save into it included.
    EXPECT_TRUE(fs::is_empty(tmp));

    // Nor does re-recording write over the script it replays.
    const RunResult same = glacey("--replay \"" + script.string() + "\" --record \"" + script.string() +
                                  "\" --screenshot /dev/null");
    EXPECT_EQ(same.status, 1);
    EXPECT_NE(same.errors.find("would write over the script being replayed"), std::string::npos) << same.errors;
    EXPECT_NE(readAll(script).find("expect coins 40"), std::string::npos);
}

TEST_F(Replay, ASeededOffscreenSessionRecordsAndReplays) {
    // No input at all: the game's own motion (intro, idle hints) must repeat step for step.
    const fs::path rec = dir / "idle.txt";
    const std::string data = (dir / "idle-data").string();
    fs::remove_all(data);
    ASSERT_EQ(glacey("--seed 11 --level 3 --data-dir \"" + data + "\" --record \"" + rec.string() +
                     "\" --screenshot /dev/null --frames 600")
                  .status,
              0);
    const RunResult r = glacey("--replay \"" + rec.string() + "\" --screenshot /dev/null");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.errors.find("10 checks matched over 601 steps"), std::string::npos) << r.errors;
}

}  // namespace
