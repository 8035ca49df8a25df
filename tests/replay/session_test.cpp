// The replay's parts that need no game: playing lines back, the calendar
// clock, the recorder's file and the rotation of session recordings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/recording_rotation.hpp"
#include "replay/session_clock.hpp"
#include "replay/session_player.hpp"
#include "replay/session_recorder.hpp"

namespace fs = std::filesystem;

namespace {

// The process id keeps two test runs going at the same time out of each other's folder. Anything
// left under the same name is removed first, so the folder starts empty; the calling test removes
// it at its end.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("glacey-replay-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Step 1 has the key and a check, step 3 the clock and the press, step 4 the release and a check,
// step 5 the check that fails. Step 2 has no entries but is still played.
TEST(SessionPlayer, DeliversInOrderAndStopsAtTheFirstFailedCheck) {
    std::string error;
    auto script = parseInputScript(
        "glacey-input 1\n"
        "key back\n"
        "expect moves 26\n"
        "wait 2\n"
        "clock 500\n"
        "tap 10 20\n"
        "expect moves 25\n"
        "wait 1\n"
        "expect moves 24\n",
        "r.txt", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> log;
    int moves = 26;
    // Inputs and clock changes go into one log, so their order relative to each other is tested as
    // well. The state also reports coins, which no check names and which therefore must not
    // matter.
    SessionPlayer::Hooks hooks;
    hooks.deliver = [&](const eng::InputEvent& e) { log.push_back(formatInputLine(e)); };
    hooks.setClock = [&](long long s) { log.push_back("clock " + std::to_string(s)); };
    hooks.state = [&] { return StateCheck{{"moves", std::to_string(moves)}, {"coins", "0"}}; };

    SessionPlayer player(std::move(*script));
    unsigned long long step = 0;
    while (!player.done(step)) {
        ++step;
        if (!player.beforeStep(step, hooks)) break;
        // The change comes after beforeStep(), so a check on step 2 would still see 26. The check
        // on step 4 sees 25 and passes; the one on step 5 wants 24 and fails.
        if (step == 2) moves = 25;  // the game "plays" a move on step 2
    }
    EXPECT_EQ(log, (std::vector<std::string>{"key back", "clock 500", "touch 0 began 10 20", "touch 0 ended 10 20"}));
    EXPECT_EQ(player.checksPassed(), 2);
    EXPECT_EQ(player.failure(), "r.txt: step 5 (line 9): moves is 25, expected 24");
    EXPECT_EQ(step, 5u);
    // A failed check ends the run: the player reports done although its last check never passed.
    EXPECT_TRUE(player.done(step));
}

// Steps 0 to 59 belong to the first second and step 60 starts the next. A resync that takes effect
// anchors the new time to the current step: 1300 at step 60 becomes 1302 at step 180, 120 steps
// later. set() takes any time, even an earlier one.
TEST(SessionClock, MovesOneSecondPerSixtyStepsAndResyncsOnlyOnRealDrift) {
    SessionClock clock(1000);
    EXPECT_EQ(clock.now(), 1000);
    clock.setStep(59);
    EXPECT_EQ(clock.now(), 1000);
    clock.setStep(60);
    EXPECT_EQ(clock.now(), 1001);
    EXPECT_FALSE(clock.resync(1002));  // a second off: rounding, not drift
    EXPECT_FALSE(clock.resync(1000));
    EXPECT_TRUE(clock.resync(1300));  // the machine slept
    EXPECT_EQ(clock.now(), 1300);
    clock.setStep(180);
    EXPECT_EQ(clock.now(), 1302);
    clock.set(50);
    EXPECT_EQ(clock.now(), 50);
}

TEST(SessionRecorder, WritesStepsOnceAndStopsAtItsSizeLimit) {
    const fs::path dir = freshDir("recorder");
    const fs::path file = dir / "rec.txt";
    std::string error;
    {
        // The inner block matters: the recorder has to be destroyed before the file is read, as
        // its closing lines are written by then. The saved line "end 0" looks like a command, and
        // only the "save" in front of it keeps it from ending the script.
        RecordingHeader header;
        header.build = "9.9";
        header.seed = 4;
        header.startClock = 77;
        header.save = std::vector<std::string>{"settings-store 1", "end 0"};
        auto rec = SessionRecorder::create(file.string(), header, error);
        ASSERT_TRUE(rec) << error;
        rec->setStep(1);
        rec->input(eng::InputEvent::keyReleased(eng::KeyCode::Back));
        rec->setStep(5);
        rec->input(eng::InputEvent::focus(false));
        rec->input(eng::InputEvent::focus(true));
        rec->check(61, {{"moves", "3"}});
        // Nothing happens on step 70, yet the file must still say "at 70" before "end", or the
        // replay would stop at 61, the step of the last check.
        rec->setStep(70);
    }
    // Step 1 needs no "at" line because a script starts there, and the two focus events on step 5
    // share a single one.
    EXPECT_EQ(readAll(file),
              "glacey-input 1\nbuild 9.9\nseed 4\nclock 77\nsave settings-store 1\nsave end 0\n"
              "key back\nat 5\nfocus lost\nfocus gained\nat 61\ncheck moves=3\nat 70\nend\n");
    auto script = readInputScript(file.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastStep, 70u);

    // A session that never ends does not fill the disk.
    const fs::path big = dir / "big.txt";
    {
        auto rec = SessionRecorder::create(big.string(), RecordingHeader{}, error);
        ASSERT_TRUE(rec) << error;
        for (unsigned long long s = 1; s < 400000; ++s) {
            rec->setStep(s);
            rec->input(eng::InputEvent::touch(eng::TouchPhase::Moved, 0, eng::Vec2(300.125f, 600.5f)));
        }
    }
    // The 100 bytes on top allow for the lines that close the file once the limit is reached. The
    // loop keeps sending input after that, and the file must not grow with it.
    EXPECT_LE(fs::file_size(big), std::uintmax_t(SessionRecorder::kMaxBytes) + 100);
    const std::string text = readAll(big);
    EXPECT_NE(text.find("# the recording stops here"), std::string::npos);
    EXPECT_TRUE(readInputScript(big.string(), error)) << error;  // still a readable script
    // A missing parent folder is not created; the call fails and names the path.
    EXPECT_FALSE(SessionRecorder::create((dir / "no/such/folder/r.txt").string(), RecordingHeader{}, error));
    EXPECT_NE(error.find("no/such/folder/r.txt: cannot be written"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(RecordingRotation, KeepsTheLastFewAndTouchesNothingElse) {
    const fs::path data = freshDir("rotation");
    const fs::path folder = data / "recordings";
    fs::create_directories(folder);
    const std::vector<std::string> old = {"session-20260101-100000.txt", "session-20260102-100000.txt",
                                          "session-20260103-100000.txt", "session-20260104-100000.txt",
                                          "session-20260105-100000.txt", "session-20260106-100000.txt"};
    // Each temporary stream closes at the end of its statement, so the files are on disk before
    // the rotation looks at the folder.
    for (const auto& name : old) std::ofstream(folder / name) << "glacey-input 1\n";
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(data / "outside.txt") << "keep me";
    // A link named like a recording: the link may go, what it points at never.
    fs::create_symlink(data / "outside.txt", folder / "session-20250101-000000.txt");

    std::string error;
    // With a limit of 5, room is made for the recording about to start: the four newest of the six
    // old ones stay, and the new file makes five.
    const std::string path = newSessionRecordingPath(data.string(), 1798144220, error, 5);
    ASSERT_FALSE(path.empty()) << error;
    std::ofstream(path) << "glacey-input 1\n";
    std::vector<std::string> kept;
    for (const auto& p : sessionRecordings(data.string())) kept.push_back(fs::path(p).filename().string());
    ASSERT_EQ(kept.size(), 5u);
    // The list runs from oldest to newest, so the recordings of the first two days are gone and
    // the last place is left for the new one.
    EXPECT_EQ(kept[0], "session-20260103-100000.txt");
    EXPECT_EQ(kept[3], "session-20260106-100000.txt");
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    // Following the link would have emptied or removed this file, so its content is compared and
    // not just its presence.
    EXPECT_EQ(readAll(data / "outside.txt"), "keep me");

    // Two sessions started in the same second get their own files.
    std::ofstream(newSessionRecordingPath(data.string(), 1798144220, error, 5)) << "x";
    const std::string again = newSessionRecordingPath(data.string(), 1798144220, error, 5);
    EXPECT_NE(again, path);
    fs::remove_all(data);
}

}  // namespace
