// Renders the game offscreen through the real executable and checks that the
// picture holds a real scene, not a blank or single-colour frame. The PNG
// stays in the build folder for people to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Runs the game as a separate process and judges it from outside, by its exit code and by the PNG
// it writes. run() builds one shell command, drops the program's output and returns the exit code:
// the tests expect 0 for success, 2 for bad flags and 1 for resources or a level that cannot be
// loaded. The picture tests delete the old PNG before they start the game, so a file found
// afterwards comes from this run.
int run(const std::string& args) {
    const std::string cmd = std::string("\"") + GLACEY_EXE + "\" " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit; another kind of end gives -1, a code
    // that none of the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Screenshot, RendersARealSceneOffscreen) {
    const std::string out = std::string(GLACEY_TEST_OUT_DIR) + "/screenshot.png";
    const std::string data = std::string(GLACEY_TEST_OUT_DIR) + "/screenshot-data";
    std::filesystem::remove(out);
    ASSERT_EQ(run("--res-dir \"" GLACEY_RES_DIR "\" --data-dir \"" + data + "\" --seed 1 --screenshot \"" + out +
                  "\" --frames 60"),
              0);
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Fixes the byte order in memory to R, G, B, A whatever format the PNG loaded as; the loop
    // below reads the bytes by position.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 648);
    EXPECT_EQ(s->h, 1151);
    std::set<uint32_t> colours;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) {
            // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
            const uint8_t* p = px + y * s->pitch + x * 4;
            // Keeps the top five bits of each channel, so nearly equal shades count as one colour:
            // (255, 230, 0) becomes 31, 28, 0.
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    SDL_FreeSurface(s);
    // A drawn scene has pictures in it: many distinct colours, not a fill.
    EXPECT_GT(colours.size(), 200u);
}

TEST(Screenshot, BadFlagsExitWithCodeTwo) {
    EXPECT_EQ(run("--no-such-flag"), 2);
    EXPECT_EQ(run("--level nine"), 2);
    EXPECT_EQ(run("--help"), 0);
}

TEST(Screenshot, MissingDataIsAClearFailure) {
    EXPECT_EQ(run("--res-dir /nonexistent-folder --screenshot /dev/null"), 1);
}

TEST(Screenshot, PlaysALevelFileAndRefusesABrokenOne) {
    const std::string dir = std::string(GLACEY_TEST_OUT_DIR) + "/level-file";
    std::filesystem::create_directories(dir);
    const std::string out = dir + "/shot.png";
    std::filesystem::remove(out);
    const std::string common = "--res-dir \"" GLACEY_RES_DIR "\" --data-dir \"" + dir + "/data\" --seed 1 ";
    EXPECT_EQ(run(common + "--level \"" GLACEY_RES_DIR "/Glacey_res/levels/8.tmx\" --screenshot \"" + out +
                  "\" --frames 30"),
              0);
    EXPECT_TRUE(std::filesystem::exists(out));
    const std::string broken = dir + "/broken.tmx";
    {
        FILE* f = std::fopen(broken.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The tag is cut off before its closing bracket, so this file exists but cannot be parsed,
        // unlike missing.tmx below.
        std::fputs("<map version=\"1.10\" width=\"3\"", f);
        std::fclose(f);
    }
    EXPECT_EQ(run(common + "--level \"" + broken + "\" --screenshot /dev/null"), 1);
    EXPECT_EQ(run(common + "--level \"" + dir + "/missing.tmx\" --screenshot /dev/null"), 1);
}

} // namespace
