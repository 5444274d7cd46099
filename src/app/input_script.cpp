/*
 * Turns a text script of timed input into a list of commands and plays that list into the engine's
 * input, frame by frame. Parsing takes one line at a time, as a time in seconds, a verb and its
 * arguments, and yields either commands sorted by time or an error with no commands. The player
 * splits its list at next_: what lies before has been delivered, what lies from there on is
 * pending. Each frame it delivers pending commands until it meets one that is not yet due, so it
 * relies on the pending part staying in time order.
 */
#include "app/input_script.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace app {

using engine::Key;

// The match is exact and case-sensitive, so "escape" finds nothing; the parser turns that empty
// result into an "unknown key" error.
std::optional<Key> keyFromName(const std::string& name) {
    static const std::pair<const char*, Key> table[] = {
        {"Escape", Key::Escape}, {"A", Key::A}, {"D", Key::D}, {"S", Key::S}, {"W", Key::W},
        {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
        {"Space", Key::Space}, {"Enter", Key::Enter}, {"F11", Key::F11}, {"Alt", Key::Alt},
        {"H", Key::H}, {"P", Key::P},
    };
    for (auto& [n, k] : table)
        if (name == n) return k;
    return std::nullopt;
}

std::optional<engine::GamepadButton> buttonFromName(const std::string& name) {
    using engine::GamepadButton;
    static const std::pair<const char*, GamepadButton> table[] = {
        {"South", GamepadButton::South}, {"East", GamepadButton::East}, {"West", GamepadButton::West},
        {"North", GamepadButton::North}, {"Start", GamepadButton::Start}, {"Back", GamepadButton::Back},
        {"DpadUp", GamepadButton::DpadUp}, {"DpadDown", GamepadButton::DpadDown},
        {"DpadLeft", GamepadButton::DpadLeft}, {"DpadRight", GamepadButton::DpadRight},
        {"LeftShoulder", GamepadButton::LeftShoulder}, {"RightShoulder", GamepadButton::RightShoulder},
    };
    for (auto& [n, b] : table)
        if (name == n) return b;
    return std::nullopt;
}

namespace {
// Both ends count, so 0 and 1 are accepted. On false, v may already hold the rejected number, so
// callers must not use it.
bool readFraction(std::istringstream& in, float& v) {
    if (!(in >> v)) return false;
    return v >= 0 && v <= 1;
}

// A token as shown in an error: quoted, and cut short (on a character boundary) so one
// pasted blob cannot flood the line.
std::string quotedToken(const std::string& token) {
    // The two quotes take the rest of the 80 bytes.
    constexpr size_t kLongest = 80 - 2;
    if (token.size() <= kLongest) return "'" + token + "'";
    // Leaves room for the three dots: a token of 100 ASCII characters becomes 75 of them, the dots
    // and two quotes, 80 bytes in all. Bytes of the form 10xxxxxx continue a UTF-8 character, so
    // the loop steps back to that character's first byte and drops it whole.
    size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return "'" + token.substr(0, cut) + "...'";
}

// Drops the fraction, since std::to_string on a double would print six decimals.
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }
}  // namespace

// Stops at the first bad line.
ScriptParseResult parseInputScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const std::string_view bom = "\xEF\xBB\xBF";
    // Text shorter than the mark is fine: compare looks only at what is there and reports a
    // difference.
    std::istringstream lines(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string line;
    int number = 0;
    // Reads number by reference, so the message names the line being parsed, counted from 1.
    // Clearing the commands keeps a half-read script from being played.
    auto fail = [&](const std::string& why) {
        result.error = fileName + ":" + std::to_string(number) + ": " + why;
        result.commands.clear();
        return result;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        double at;
        std::string verb;
        if (!(in >> at)) {
            std::string rest;
            // The failed read leaves the stream unusable, so a fresh one tells a blank or
            // comment-only line from one that starts with something other than a number.
            if (std::istringstream(line) >> rest) return fail("expected a time in seconds, got " + quotedToken(rest));
            continue;  // blank
        }
        if (at < 0) return fail("time must not be negative");
        if (at > kScriptLongestTime) return fail("time must be at most " + whole(kScriptLongestTime) + " seconds");
        if (!(in >> verb)) return fail("missing command after the time");
        ScriptCommand c{};
        c.at = at;
        if (verb == "down" || verb == "move") {
            c.kind = verb == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Move;
            if (!readFraction(in, c.point.x) || !readFraction(in, c.point.y))
                return fail(verb + " expects x y as fractions from 0 to 1");
            result.commands.push_back(c);
        } else if (verb == "up") {
            c.kind = ScriptCommand::Kind::Up;
            result.commands.push_back(c);
        } else if (verb == "drag") {
            engine::Vec2 a, b;
            float duration;
            if (!readFraction(in, a.x) || !readFraction(in, a.y) || !readFraction(in, b.x) || !readFraction(in, b.y) ||
                !(in >> duration) || duration <= 0)
                return fail("drag expects x1 y1 x2 y2 (fractions) and a duration in seconds above 0");
            // Bounds how many moves one line can add, because the total is checked only after the
            // drag has been expanded.
            if (duration > kScriptLongestDrag)
                return fail("a drag lasts at most " + whole(kScriptLongestDrag) + " seconds");
            c.kind = ScriptCommand::Kind::Down;
            c.point = a;
            result.commands.push_back(c);
            // About one move for each sixtieth of a second, and at least one, so even a drag of
            // 0.01 seconds reaches its end point. "2 drag ..." lasting 0.5 gives a down at 2.0, 30
            // moves ending at 2.5, and an up near 2.517.
            int steps = std::max(1, static_cast<int>(duration * 60));
            // Starts at 1 because the down already sits at the first point; the last step has t =
            // 1 and lands on the second.
            for (int i = 1; i <= steps; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(steps);
                ScriptCommand m{};
                m.kind = ScriptCommand::Kind::Move;
                m.at = at + duration * t;
                m.point = a + (b - a) * t;
                result.commands.push_back(m);
            }
            ScriptCommand u{};
            u.kind = ScriptCommand::Kind::Up;
            u.at = at + duration + 1.0 / 60.0;
            result.commands.push_back(u);
        } else if (verb == "click") {
            c.kind = ScriptCommand::Kind::Click;
            // The name is a single word and is not checked here; one that matches no button shows
            // up only as a log line during playback.
            if (!(in >> c.name)) return fail("click expects a button name");
            result.commands.push_back(c);
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            std::string name;
            if (!(in >> name)) return fail(verb + " expects a key name");
            auto key = keyFromName(name);
            if (!key) return fail("unknown key " + quotedToken(name));
            c.key = *key;
            c.kind = verb == "keyup" ? ScriptCommand::Kind::KeyUp : ScriptCommand::Kind::KeyDown;
            result.commands.push_back(c);
            if (verb == "key") {
                // The copy keeps the key, so the release a sixtieth of a second later matches the
                // press.
                ScriptCommand up = c;
                up.kind = ScriptCommand::Kind::KeyUp;
                up.at = at + 1.0 / 60.0;
                result.commands.push_back(up);
            }
        } else if (verb == "pad" || verb == "paddown" || verb == "padup") {
            std::string name;
            if (!(in >> name)) return fail(verb + " expects a gamepad button name");
            auto button = buttonFromName(name);
            if (!button) return fail("unknown gamepad button " + quotedToken(name));
            c.button = *button;
            c.kind = verb == "padup" ? ScriptCommand::Kind::ButtonUp : ScriptCommand::Kind::ButtonDown;
            result.commands.push_back(c);
            if (verb == "pad") {
                ScriptCommand up = c;
                up.kind = ScriptCommand::Kind::ButtonUp;
                up.at = at + 1.0 / 60.0;
                result.commands.push_back(up);
            }
        } else if (verb == "focus") {
            std::string state;
            if (!(in >> state) || (state != "lost" && state != "gained")) return fail("focus expects 'lost' or 'gained'");
            c.kind = ScriptCommand::Kind::Focus;
            c.hasFocus = state == "gained";
            result.commands.push_back(c);
        } else if (verb == "size") {
            c.kind = ScriptCommand::Kind::Size;
            if (!(in >> c.width >> c.height) || c.width < 90 || c.width > 4320 || c.height < 90 || c.height > 7680)
                return fail("size expects a width from 90 to 4320 and a height from 90 to 7680, in pixels");
            result.commands.push_back(c);
        } else {
            return fail("unknown command " + quotedToken(verb));
        }
        // Checked after each line, so a long script stops early instead of being expanded to its
        // end.
        if (result.commands.size() > kScriptMostEvents)
            return fail("the script makes more than " + std::to_string(kScriptMostEvents) + " input events (a drag makes 60 a second)");
        std::string extra;
        if (in >> extra) return fail("unexpected " + quotedToken(extra) + " at the end of the line");
    }
    // Lines may come in any time order, and a drag's moves can overlap later lines. A stable sort
    // keeps file order for equal times, so a down written before a move at the same time stays
    // before it.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return result;
}

void InputScriptPlayer::append(const std::vector<ScriptCommand>& more) {
    commands_.insert(commands_.end(), more.begin(), more.end());
    // Only the pending part is sorted, so next_ stays valid and nothing already played comes back.
    // For equal times, commands already waiting go before the new ones; a new one whose time has
    // passed is delivered in the next frame.
    std::stable_sort(commands_.begin() + static_cast<std::ptrdiff_t>(next_), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
}

void InputScriptPlayer::beginFrame(engine::World& world) {
    const double now = world.time().realTime;
    const auto& screen = world.screen();
    auto toPixel = [&](engine::Vec2 f) {
        // Flips y: on a 1080 by 1920 screen, the script point (0.5, 0.25) becomes pixel (540,
        // 1440). The size is read at each call, so a size command affects the touches after it in
        // the same frame.
        return engine::Vec2{f.x * static_cast<float>(screen.width), (1 - f.y) * static_cast<float>(screen.height)};
    };
    engine::Input& input = world.input();
    input.beginFrame();
    constexpr int kFinger = 0;
    // A key released in the same frame it went down would never be seen as held: release
    // waits for a later frame.
    bool pressedThisFrame[static_cast<size_t>(Key::Count)] = {};
    bool buttonPressedThisFrame[static_cast<size_t>(engine::GamepadButton::Count)] = {};
    // The small tolerance keeps rounding in the clock from pushing a command to the next frame.
    // After a long frame, several commands may be delivered at once.
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
        const ScriptCommand& c = commands_[next_];
        // Leaves the loop before next_ advances, so the release is first in line next frame and
        // everything behind it waits too, which keeps the order.
        if (c.kind == ScriptCommand::Kind::KeyUp && pressedThisFrame[static_cast<size_t>(c.key)]) break;
        if (c.kind == ScriptCommand::Kind::ButtonUp && buttonPressedThisFrame[static_cast<size_t>(c.button)]) break;
        ++next_;
        switch (c.kind) {
            case ScriptCommand::Kind::Down: input.touchDown(kFinger, toPixel(c.point)); break;
            case ScriptCommand::Kind::Move: input.touchMove(kFinger, toPixel(c.point)); break;
            case ScriptCommand::Kind::Up: {
                // An up command carries no point of its own, so the finger lifts where the touch
                // currently is.
                engine::Vec2 last = input.touchCount() > 0 ? input.getTouch(0).position : engine::Vec2{};
                input.touchUp(kFinger, last);
                break;
            }
            case ScriptCommand::Kind::Click:
                // A missing click handler or a failed click is only logged, and the rest of the
                // script plays on.
                if (!click_ || !click_(world, c.name)) world.log().write("Script: no button named " + c.name + " to click");
                break;
            case ScriptCommand::Kind::KeyDown:
                input.keyDown(c.key);
                pressedThisFrame[static_cast<size_t>(c.key)] = true;
                break;
            case ScriptCommand::Kind::KeyUp: input.keyUp(c.key); break;
            case ScriptCommand::Kind::ButtonDown:
                input.buttonDown(c.button);
                buttonPressedThisFrame[static_cast<size_t>(c.button)] = true;
                break;
            case ScriptCommand::Kind::ButtonUp: input.buttonUp(c.button); break;
            case ScriptCommand::Kind::Focus: world.setApplicationFocus(c.hasFocus); break;
            case ScriptCommand::Kind::Size:
                world.screen().width = c.width;
                world.screen().height = c.height;
                break;
        }
    }
}

}  // namespace app
