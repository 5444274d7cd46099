/*
 * Checks timed input scripts in two stages: parseInputScript turns text into commands or a single
 * error, and InputScriptPlayer, added to a World as a system, plays those commands as the frames
 * advance. The parsing tests compare exact messages and limits and need no world. The playing
 * tests step the world at 60 frames a second and read the input state after each frame, because
 * presses and touch phases show only in the frames they belong to.
 */
#include <gtest/gtest.h>

#include "app/input_script.h"

using namespace app;
using engine::TouchPhase;

TEST(InputScript, BadLinesAreNamedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0.5 jump", "s.txt:1: unknown command 'jump'"},
        {"# fine\n\n1 down 0.5", "s.txt:3: down expects x y as fractions from 0 to 1"},
        {"1 down 0.5 1.5", "s.txt:1: down expects x y as fractions from 0 to 1"},
        {"soon up", "s.txt:1: expected a time in seconds, got 'soon'"},
        {"-1 up", "s.txt:1: time must not be negative"},
        {"1 key Banana", "s.txt:1: unknown key 'Banana'"},
        {"1 up now", "s.txt:1: unexpected 'now' at the end of the line"},
        {"1 drag 0 0 1 1 0", "s.txt:1: drag expects x1 y1 x2 y2 (fractions) and a duration in seconds above 0"},
        // A move a frame: this long a drag would be past an int of moves, not a script.
        {"1 drag 0 0 1 1 5e28", "s.txt:1: a drag lasts at most 600 seconds"},
        {"1 drag 0 0 1 1 600.5", "s.txt:1: a drag lasts at most 600 seconds"},
        {"2", "s.txt:1: missing command after the time"},
        {"1 focus away", "s.txt:1: focus expects 'lost' or 'gained'"},
        {"1 focus", "s.txt:1: focus expects 'lost' or 'gained'"},
        {"1 pad Triangle", "s.txt:1: unknown gamepad button 'Triangle'"},
        {"1 paddown", "s.txt:1: paddown expects a gamepad button name"},
        {"0.5 drag 0.5 0.5 0.2 0.2 1e6", "s.txt:1: a drag lasts at most 600 seconds"},
        {"0.5 drag 0.5 0.5 0.2 0.2 1e8", "s.txt:1: a drag lasts at most 600 seconds"},
        {"2e6 up", "s.txt:1: time must be at most 1000000 seconds"},
        {"1e400 up", "s.txt:1: expected a time in seconds, got '1e400'"},
    };
    for (const auto& c : cases) {
        auto r = parseInputScript(c.text, "s.txt");
        EXPECT_EQ(r.error, c.error) << c.text;
        // An error leaves no commands behind, not even those from good lines before it, so a
        // script is never half played.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(InputScript, AScriptOfLongDragsStopsAtItsEventLimit) {
    std::string text;
    // A drag of 600 s at 60 moves a second makes 36000 moves and two more events. After 27 drags
    // the total is 972054, and the 28th brings it to 1008056. All of them start at 0, so it is the
    // number of events that stops the script, not its time.
    for (int i = 0; i < 30; ++i) text += "0 drag 0 0 1 1 600\n";
    auto r = parseInputScript(text, "s.txt");
    // Each drag makes 36002 events: the 28th passes a million.
    EXPECT_EQ(r.error, "s.txt:28: the script makes more than 1000000 input events (a drag makes 60 a second)");
    EXPECT_TRUE(r.commands.empty());
}

TEST(InputScript, ABadTokenIsQuotedAtMostEightyCharactersLong) {
    const std::string blob(5000, 'x');
    // The text is 74 + 3 * 2 = 80 bytes long. With two quotes and three dots, a limit of 80 leaves
    // room for 75 bytes, which would end inside the first two-byte character. The cut therefore
    // falls back to 74, and the quoted part is 74 + 3 + 2 = 79 long.
    const std::string accents = std::string(74, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";  // a cut must not split a character
    struct Case {
        std::string text, start;
        size_t quoted;
    };
    const Case cases[] = {
        {"1 " + blob, "s.txt:1: unknown command 'xxx", 80},
        {blob, "s.txt:1: expected a time in seconds, got 'xxx", 80},
        {"1 key " + blob, "s.txt:1: unknown key 'xxx", 80},
        {"1 up " + accents, "s.txt:1: unexpected 'aaa", 79},
    };
    for (const auto& c : cases) {
        auto r = parseInputScript(c.text, "s.txt");
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(r.error.rfind(c.start, 0), 0u) << r.error.substr(0, 100);
        const size_t open = r.error.find('\''), close = r.error.rfind('\'');
        ASSERT_NE(open, std::string::npos);
        // The length includes both quotes, as do the expected 80 and 79.
        EXPECT_EQ(close - open + 1, c.quoted) << r.error.substr(0, 100);
        EXPECT_EQ(r.error.substr(close - 3, 3), "...");
    }
}

TEST(InputScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the 0 of "0.5" would become part of it.
    auto r = parseInputScript("\xEF\xBB\xBF" "0.5 down 0.5 0.5\n1 up\n", "s.txt");
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Down);
    EXPECT_DOUBLE_EQ(r.commands[0].at, 0.5);
}

TEST(InputScript, PlaysTouchesAtTheirTimesInBottomLeftPixels) {
    engine::World w;
    // Script fractions count y from the top. On this screen 0.25 of the height is 500 pixels down,
    // which is 2000 - 500 = 1500 from the bottom, and 0.25 of the width is 250.
    w.screen() = {1000, 2000, 1};
    auto r = parseInputScript("0.1 down 0.25 0.25  # a comment\n0.2 move 0.5 0.5\n0.3 up\n0.3 key A\n", "s");
    ASSERT_EQ(r.error, "");
    // The script has no click command, so no click handler is passed.
    w.addSystem<InputScriptPlayer>(r.commands, nullptr);
    std::vector<TouchPhase> phases;
    bool sawKey = false;
    for (int i = 0; i < 30; ++i) {
        w.frame(1.0f / 60);
        // The lifted touch is still listed in the frame in which it ends, which is how Ended comes
        // to be the last phase recorded.
        if (w.input().touchCount() > 0) {
            phases.push_back(w.input().getTouch(0).phase);
            if (phases.size() == 1) {
                EXPECT_FLOAT_EQ(w.input().getTouch(0).position.x, 250);
                EXPECT_FLOAT_EQ(w.input().getTouch(0).position.y, 1500);  // y from the bottom
            }
        }
        sawKey |= w.input().getKeyDown(engine::Key::A);
    }
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_NE(std::find(phases.begin(), phases.end(), TouchPhase::Moved), phases.end());
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_TRUE(sawKey);
    EXPECT_FALSE(w.input().getKey(engine::Key::A));  // released a frame later
}

TEST(InputScript, DragMovesEveryFrameAndClickReachesTheHandler) {
    engine::World w;
    auto r = parseInputScript("0 drag 0.5 0.9 0.5 0.1 0.5\n0.6 click ButtonPlay\n0.7 click Nothing", "s");
    ASSERT_EQ(r.error, "");
    std::vector<std::string> clicked;
    // The handler's result says whether the button was found; for false the player logs the line
    // checked at the end.
    w.addSystem<InputScriptPlayer>(r.commands, [&](engine::World&, const std::string& name) {
        clicked.push_back(name);
        return name == "ButtonPlay";
    });
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        w.frame(1.0f / 60);
        if (w.input().touchCount() > 0 && w.input().getTouch(0).phase == TouchPhase::Moved) ++moved;
    }
    // Half a second of drag is about 30 frames. The bound of 25 leaves room for the first and last
    // frames, which have other phases.
    EXPECT_GE(moved, 25);
    EXPECT_EQ(clicked, (std::vector<std::string>{"ButtonPlay", "Nothing"}));
    EXPECT_TRUE(w.log().contains("Script: no button named Nothing to click"));
}

TEST(InputScript, PadButtonsPressAndReleaseAFrameLaterAndFocusFlips) {
    engine::World w;
    auto r = parseInputScript("0.1 pad South\n0.2 paddown DpadUp\n0.3 padup DpadUp\n0.4 focus lost\n0.5 focus gained\n", "s");
    ASSERT_EQ(r.error, "");
    w.addSystem<InputScriptPlayer>(r.commands, nullptr);
    int southDowns = 0, upHeldFrames = 0;
    bool sawFocusLost = false;
    for (int i = 0; i < 40; ++i) {
        w.frame(1.0f / 60);
        // getButtonDown holds only in the frame of the press, so the sum counts presses; getButton
        // holds as long as the button is down, so the next sum counts frames.
        southDowns += w.input().getButtonDown(engine::GamepadButton::South);
        upHeldFrames += w.input().getButton(engine::GamepadButton::DpadUp);
        sawFocusLost |= !w.applicationFocused();
    }
    EXPECT_EQ(southDowns, 1);
    EXPECT_FALSE(w.input().getButton(engine::GamepadButton::South));
    // The tolerance of one frame allows for rounding in the summed frame times, which can move a
    // press or a release to the next frame.
    EXPECT_NEAR(upHeldFrames, 6, 1);  // 0.1 s of 1/60 frames
    EXPECT_TRUE(sawFocusLost);
    EXPECT_TRUE(w.applicationFocused());
}
