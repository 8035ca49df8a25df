/*
 * Checks how command line arguments become options or an error, and how the game's resource folder
 * is chosen. parseCommandLine returns both parts in one result, and an empty error means success,
 * so the tests look at the error before the options. The folder is found in two steps: a list of
 * candidates is made first, then searched, with an empty string when none will do.
 */
#include "desktop/command_line.hpp"
#include "desktop/resource_root.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct BadArgs {
    std::vector<std::string> args;
    const char* messagePart;
};

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    // 0 and 151 sit just outside the allowed range, and "3x" shows that a number with anything
    // after it is refused as a whole.
    const BadArgs cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"level"}, "unknown option 'level'"},
        {{"--level"}, "needs a value"},
        {{"--level", "0"}, "1 to 150"},
        {{"--level", "151"}, "1 to 150"},
        {{"--level", "3x"}, "1 to 150"},
        {{"--level", ".tmx"}, "level file"},
        {{"--seed", "abc"}, "integer"},
        {{"--frames", "-5"}, "positive"},
        {{"--res-dir", ""}, "non-empty"},
        {{"--replay", ""}, "non-empty"},
        // A replay starts the game as its script says, in a data folder of its own.
        {{"--replay", "r.txt", "--data-dir", "/home/p/.local/share/glacey"}, "drop --data-dir"},
        {{"--replay", "r.txt", "--seed", "3"}, "drop --seed"},
        {{"--level", "4", "--replay", "r.txt"}, "drop --level"},
        {{"--replay", "r.txt", "--frames", "30"}, "drop --frames"},
        {{"--level", "x.tmx", "--record", "r.txt"}, "level file"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.args);
        // Arguments wrongly accepted fail here too, as an empty error contains none of these
        // parts.
        EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}

TEST(CommandLine, ReadsEveryFlag) {
    // The seed's "-7" must be read as a value although it starts with a dash.
    const auto r = parseCommandLine({"--level", "12", "--seed", "-7", "--data-dir", "/tmp/d", "--res-dir", "/r",
                                     "--screenshot", "s.png", "--frames", "90", "--analytics", "a.log",
                                     "--record", "rec.txt"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.level, 12);
    EXPECT_EQ(r.options.seed, -7);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.resDir, "/r");
    EXPECT_EQ(r.options.screenshotFile, "s.png");
    EXPECT_EQ(r.options.frames, 90);
    EXPECT_EQ(r.options.analyticsFile, "a.log");
    EXPECT_EQ(r.options.recordFile, "rec.txt");
    // Unlike the options refused above, --record and --screenshot go together with --replay.
    const auto replay = parseCommandLine({"--replay", "r.txt", "--record", "again.txt", "--screenshot", "s.png"});
    ASSERT_TRUE(replay.error.empty()) << replay.error;
    EXPECT_EQ(replay.options.replayFile, "r.txt");
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    const auto file = parseCommandLine({"--level", "work/my level.tmx"});
    ASSERT_TRUE(file.error.empty()) << file.error;
    EXPECT_EQ(file.options.levelFile, "work/my level.tmx");
    // A level is either a number or a file; giving a file leaves the number unset.
    EXPECT_FALSE(file.options.level);
}

TEST(ResourceRoot, AnExplicitFolderIsTheOnlyCandidate) {
    EXPECT_EQ(resourceRootCandidates("/x", "/bin", "/usr/share/glacey"), std::vector<std::string>{"/x"});
    // A wrong --res-dir is an error, not a silent fall-back to other data.
    EXPECT_EQ(findResourceRoot(resourceRootCandidates("/nonexistent-folder", GLACEY_RES_DIR, "")), "");
    // With no explicit folder, the next candidate is tried.
    EXPECT_FALSE(findResourceRoot(resourceRootCandidates("", GLACEY_RES_DIR, "")).empty());
}

} // namespace
