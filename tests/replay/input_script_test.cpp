/*
 * Pins down the text format of input scripts in both directions. Text goes through
 * parseInputScript, which yields header values, a list of entries stamped with a step, and the
 * last step of the run; formatInputLine and formatCheckLine produce lines that must parse back to
 * equal events. Time in a script is a running step that starts at 1 and is moved on by waits,
 * absolute steps and gestures, so the expected steps depend on the lines before them. Bad input
 * gives no script and an error that starts with the file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/input_script.hpp"

namespace {

using eng::InputEvent;
using eng::TouchPhase;
using eng::Vec2;

// The fixed name "s.txt" is what the expected error messages start with. On failure the result is
// empty and the reason is in `error`.
std::optional<InputScript> parse(const std::string& text, std::string& error) {
    return parseInputScript(text, "s.txt", error);
}

// The running step goes 1, then 11 after the wait. A tap presses on the current step, releases on
// the next and leaves the script there, so the following check falls on step 12. A drag likewise
// moves the script on to its release step.
TEST(InputScript, ReadsHeaderTimingAndEveryKindOfLine) {
    // The clock line ahead of the first input sets the start clock, while the later one becomes an
    // entry of its own. Save lines keep the rest of the line as it is, including the double space.
    const std::string text =
        "glacey-input 1\n"
        "# a comment\n"
        "build 0.1.0 (test)\n"
        "seed -12\n"
        "level 7\n"
        "clock 1767268800\n"
        "save settings-store 1\n"
        "save s Name two  spaces\n"
        "\n"
        "touch 2 began 10.5 20\n"  // step 1
        "wait 10\n"
        "key back\n"               // step 11
        "tap 320 640\n"            // 11 and 12
        "expect moves 24\n"        // 12
        "at 100\n"
        "drag 200 500 to 264 500\n"  // 100 .. 100 + kDragSteps
        "focus lost\n"
        "clock 1767270000\n"
        "check screen=game moves=23\n"
        "end\n"
        "# trailing comments are fine\n";
    std::string error;
    auto s = parse(text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->build, "0.1.0 (test)");
    EXPECT_EQ(s->seed, -12);
    EXPECT_EQ(s->level, 7);
    EXPECT_EQ(s->startClock, 1767268800);
    ASSERT_TRUE(s->save);
    EXPECT_EQ(*s->save, (std::vector<std::string>{"settings-store 1", "s Name two  spaces"}));

    // Press on step 100, moves on the steps after it, release kDragSteps after the press.
    // Everything written after the drag without a new time shares this step.
    const unsigned long long release = 100 + kDragSteps;
    struct Want {
        ScriptEntry::Type type;
        unsigned long long step;
        InputEvent input;
    };
    using T = ScriptEntry::Type;
    // Check and clock entries carry no input, so their third field stays empty and the loop below
    // does not compare it.
    std::vector<Want> want = {
        {T::Input, 1, InputEvent::touch(TouchPhase::Began, 2, Vec2(10.5f, 20))},
        {T::Input, 11, InputEvent::keyReleased(eng::KeyCode::Back)},
        {T::Input, 11, InputEvent::touch(TouchPhase::Began, 0, Vec2(320, 640))},
        {T::Input, 12, InputEvent::touch(TouchPhase::Ended, 0, Vec2(320, 640))},
        {T::Check, 12, {}},
        {T::Input, 100, InputEvent::touch(TouchPhase::Began, 0, Vec2(200, 500))},
    };
    // The moves divide by kDragSteps - 1, so the last one already reaches (264, 500) one step
    // before the finger lifts there. Halfway along, the point would be (232, 500).
    for (int i = 1; i < kDragSteps; ++i)
        want.push_back({T::Input, 100ull + i,
                        InputEvent::touch(TouchPhase::Moved, 0,
                                          Vec2(200, 500) + Vec2(64, 0) * (float(i) / float(kDragSteps - 1)))});
    want.push_back({T::Input, release, InputEvent::touch(TouchPhase::Ended, 0, Vec2(264, 500))});
    want.push_back({T::Input, release, InputEvent::focus(false)});
    want.push_back({T::Clock, release, {}});
    want.push_back({T::Check, release, {}});

    // The sizes must match before the loop indexes both lists and before the fixed positions below
    // are used.
    ASSERT_EQ(s->entries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(s->entries[i].type, want[i].type);
        EXPECT_EQ(s->entries[i].step, want[i].step);
        if (want[i].type == T::Input) {
            EXPECT_EQ(s->entries[i].input, want[i].input);
        }
    }
    // Entry 4 is the first check: one touch, one key and the two halves of the tap come before it.
    EXPECT_EQ(s->entries[4].check, (StateCheck{{"moves", "24"}}));
    // Comments and blank lines count too, so this is the line's position in the text and not its
    // position among the commands.
    EXPECT_EQ(s->entries[4].line, 14);
    EXPECT_EQ(s->entries[want.size() - 2].clockSeconds, 1767270000);
    EXPECT_EQ(s->entries.back().check, (StateCheck{{"screen", "game"}, {"moves", "23"}}));
    EXPECT_EQ(s->lastStep, release);
}

// The wait starts from step 1, so 1 + 60 gives 61. With no entry to mark the end, lastStep alone
// keeps the idle time at the end of a script.
TEST(InputScript, TrailingWaitLengthensTheRun) {
    std::string error;
    auto s = parse("glacey-input 1\nwait 60\n", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->entries.empty());
    EXPECT_EQ(s->lastStep, 61u);
}

TEST(InputScript, MalformedFilesNameTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string h = "glacey-input 1\n";
    const std::vector<Case> cases = {
        {"", "s.txt:1: not an input script"},
        {"hello\n", "s.txt:1: not an input script"},
        {"glacey-input 2\n", "s.txt:1: unknown script version"},
        {h + "jump 3 4\n", "s.txt:2: unknown command 'jump'"},
        {h + "tap 1\n", "s.txt:2: 'tap' wants: tap X Y"},
        {h + "tap 1 nan\n", "s.txt:2: '1 nan' is not a point"},
        {h + "tap 1e30 4\n", "s.txt:2: '1e30 4' is not a point"},
        {h + "drag 1 2 3 4 5\n", "s.txt:2: 'drag' wants"},
        {h + "touch 0 pressed 1 2\n", "s.txt:2: unknown touch phase 'pressed'"},
        {h + "touch -1 began 1 2\n", "s.txt:2: touch id '-1'"},
        {h + "key home\n", "s.txt:2: 'key' wants"},
        {h + "focus maybe\n", "s.txt:2: 'focus' wants"},
        {h + "wait ten\n", "s.txt:2: 'wait' wants a number of steps"},
        {h + "wait -3\n", "s.txt:2: 'wait' wants a number of steps"},
        {h + "at 50\nat 40\n", "s.txt:3: step 40 comes before step 50"},
        {h + "at 0\n", "s.txt:2: step 0 comes before step 1"},
        {h + "wait 999999999999\n", "s.txt:2: step 1000000000000 is past the longest run"},
        {h + "expect lives 3\n", "s.txt:2: unknown state field 'lives'"},
        {h + "expect moves\n", "s.txt:2: 'expect' wants"},
        {h + "check moves:3\n", "s.txt:2: 'moves:3' is not FIELD=VALUE"},
        {h + "check =3\n", "s.txt:2: '=3' is not FIELD=VALUE"},
        {h + "seed 1.5\n", "s.txt:2: 'seed' wants an integer"},
        {h + "level 151\n", "s.txt:2: 'level' wants a level number from 1 to 150"},
        {h + "clock -5\n", "s.txt:2: 'clock' wants seconds"},
        {h + "wait 1\nseed 4\n", "s.txt:3: 'seed' belongs before the first input"},
        {h + "wait 1\nsave i Coins 9\n", "s.txt:3: 'save' belongs before"},
        {h + "end\ntap 1 2\n", "s.txt:3: nothing may follow 'end'"},
        {h + "end now\n", "s.txt:2: 'end' takes nothing"},
        {h + "tap 1 2 # no trailing comments\n", "s.txt:2: 'tap' wants"},
        {h + std::string(70000, 'x') + "\n", "s.txt:2: the line is longer than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        // rfind with position 0 matches only at the start, so a case may give just the beginning
        // of a message and leave its tail open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error << "\nwant: " << c.message;
    }
}

// No line was read, so the message has the path but no line number.
TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(readInputScript("/nonexistent/rec.txt", error));
    EXPECT_EQ(error, "/nonexistent/rec.txt: cannot be read");
}

// The values include a negative, a tiny one and thirds, which a short fixed number of decimals
// would change. No times are written, so all events share step 1 and only their order and content
// are under test.
TEST(InputScript, RecordedLinesReadBackAsTheSameEvents) {
    // Window pixels scaled to design units give long fractions; they must survive exactly.
    const std::vector<InputEvent> events = {
        InputEvent::touch(TouchPhase::Began, 0, Vec2(123.456789f, 1150.9999f)),
        InputEvent::touch(TouchPhase::Moved, 3, Vec2(-0.1f, 1e-7f)),
        InputEvent::touch(TouchPhase::Ended, 3, Vec2(648, 0)),
        InputEvent::touch(TouchPhase::Cancelled, 1, Vec2(1.0f / 3.0f, 2.0f / 3.0f)),
        InputEvent::keyReleased(eng::KeyCode::Back),
        InputEvent::keyReleased(eng::KeyCode::Menu),
        InputEvent::focus(true),
        InputEvent::focus(false),
    };
    std::string text = "glacey-input 1\n";
    for (const auto& e : events) text += formatInputLine(e) + "\n";
    // "00ff" must come back with its leading zeros, so check values are kept as text and not
    // turned into numbers.
    text += formatCheckLine({{"moves", "3"}, {"board", "00ff"}}) + "\n";
    std::string error;
    auto s = parse(text, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->entries.size(), events.size() + 1);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(s->entries[i].input, events[i]) << formatInputLine(events[i]);
    EXPECT_EQ(s->entries.back().check, (StateCheck{{"moves", "3"}, {"board", "00ff"}}));
}

}  // namespace
