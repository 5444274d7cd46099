// Timed input for headless runs, read from a text file, one command a line:
//
//   # comment                      (blank lines and '#' comments are ignored)
//   0.5 down 0.50 0.75             finger down at (x, y), fractions of width and height
//                                  measured from the top-left corner of the screen
//   0.6 move 0.60 0.70             the finger moves there
//   1.0 up                         the finger leaves
//   1.2 drag 0.5 0.8 0.3 0.8 0.5   down, a smooth move over 0.5 s, up
//   2.0 click ButtonPlay           a click on the active button object of that name
//   2.5 key Escape                 a key pressed and released (Escape, A, Left, Space, ...)
//   3.0 keydown Left / keyup Left  a key held down / let go
//   3.5 pad South                  a gamepad button pressed and released (South, East, West,
//                                  North, Start, Back, DpadUp, ..., LeftShoulder, RightShoulder)
//   3.6 paddown DpadUp / padup DpadUp  a gamepad button held down / let go
//   4.0 focus lost / focus gained  the window loses / regains focus (World::setApplicationFocus)
//   5.0 size 720 1280              the window is resized: the screen is that many pixels wide
//                                  and high from this frame on (90 to 4320 wide, 90 to 7680 high)
//
// The first number is seconds since launch in unscaled time, so input also reaches a
// paused game. A bad line is reported with its number and the run does not start. A time is
// at most kScriptLongestTime, a drag lasts at most kScriptLongestDrag seconds (it moves the
// finger every 1/60 s), and a whole script makes at most kScriptMostEvents input events.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/world.h"

namespace app {

inline constexpr double kScriptLongestTime = 1'000'000;
inline constexpr double kScriptLongestDrag = 600;
inline constexpr size_t kScriptMostEvents = 1'000'000;

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Click, KeyDown, KeyUp, ButtonDown, ButtonUp, Focus, Size } kind;
    double at = 0;
    engine::Vec2 point;  // fractions, top-left origin
    std::string name;    // button object name
    engine::Key key = engine::Key::Escape;
    engine::GamepadButton button = engine::GamepadButton::South;
    bool hasFocus = true;  // Focus: gained or lost
    int width = 0, height = 0;  // Size, in pixels
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    std::string error;                    // "file:line: problem", empty when fine
};

ScriptParseResult parseInputScript(const std::string& text, const std::string& fileName);
std::optional<engine::Key> keyFromName(const std::string& name);
std::optional<engine::GamepadButton> buttonFromName(const std::string& name);

// Plays parsed commands into the world's input at the start of each frame.
class InputScriptPlayer : public engine::System {
public:
    using ClickHandler = std::function<bool(engine::World&, const std::string&)>;
    InputScriptPlayer(std::vector<ScriptCommand> commands, ClickHandler click)
        : commands_(std::move(commands)), click_(std::move(click)) {}
    void beginFrame(engine::World& world) override;
    bool finished() const { return next_ >= commands_.size(); }
    // More input while the script plays (a test that presses keys as it goes): in time order
    // among the commands still to come; a time already past plays at the next frame.
    void append(const std::vector<ScriptCommand>& more);

private:
    std::vector<ScriptCommand> commands_;
    ClickHandler click_;
    size_t next_ = 0;
};

}  // namespace app
