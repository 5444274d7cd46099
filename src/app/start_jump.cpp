/*
 * Carries out the options that skip ahead, into a level, stage or boss of a run or to a named UI
 * element. An empty string means success; otherwise the text tells why the jump was refused. A run
 * jump only sets fields on the wave director, so the scene holding it must be loaded first.
 */
#include "app/start_jump.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/game_object.h"
#include "platform/ui_elements.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "run/level_controll.h"

namespace app {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter since tolower is undefined for negative values, which bytes above 127 are where
// char is signed.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string templateName(const BossInsFor& boss) {
    const engine::GameObject* t = boss.Boss.get();
    return t ? t->name : std::string{};
}

// The boss by its template name or the name on its plate, in any case; -1 when none.
int findBoss(const std::vector<BossInsFor>& bosses, const std::string& name) {
    for (size_t i = 0; i < bosses.size(); ++i)
        if (sameName(templateName(bosses[i]), name) || sameName(bosses[i].Name, name)) return static_cast<int>(i);
    return -1;
}

std::string bossList(const std::vector<BossInsFor>& bosses) {
    std::string out;
    for (const BossInsFor& b : bosses) out += "\n  " + templateName(b) + " (\"" + b.Name + "\")";
    return out;
}

std::string jumpIntoRun(const Options& options) {
    LevelControll* levels = LevelControll::instance;
    if (!levels) return "the " + options.scene + " scene has no wave director to jump in";
    if (tutorialStage() == 0)
        return "--level, --stage and --boss jump into a normal run, but the first run is the tutorial; play it once, or use a "
               "--data-dir whose progress is past it";
    if (options.level > 0) {
        // Converting to int before subtracting lets a short list go negative instead of wrapping
        // round. Twelve records allow levels 1 to 10; an empty list gives -2, so any level is
        // refused and the message shows 0.
        const int last = static_cast<int>(levels->LevelINFORs.size()) - 2;  // the last record is never drawn
        if (options.level > last)
            return "--level " + std::to_string(options.level) + ": the levels are 1 to " + std::to_string(std::max(last, 0));
        levels->jumpToLevel = options.level;
    }
    if (options.stage > 0) levels->jumpToStage = options.stage;
    if (!options.boss.empty()) {
        const int boss = findBoss(levels->BossINFORs, options.boss);
        if (boss < 0) return "--boss \"" + options.boss + "\": no such boss; the bosses are:" + bossList(levels->BossINFORs);
        levels->jumpToBoss = boss;
    }
    return {};
}

std::string openScreen(engine::World& world, const std::string& screen) {
    if (!engine::UiElements::find(world, screen)) {
        // A set gives the message its names sorted, with elements that share a name listed once.
        std::set<std::string> names;
        const std::string prefix = engine::UiElements::kPrefix;
        world.forEachObject([&](const engine::GameObject& o) {
            if (o.name.rfind(prefix, 0) == 0) names.insert(o.name.substr(prefix.size()));
        });
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
        return "--screen \"" + screen + "\": the " + world.sceneName() + " scene has no UI element of that name; it has: " + known;
    }
    // Hiding comes before showing, so asking for StartScreen itself still ends with it shown.
    if (engine::UiElements::find(world, "StartScreen")) engine::UiElements::hide(world, "StartScreen");
    engine::UiElements::show(world, screen, "Uncategorized");
    return {};
}

}  // namespace

std::string applyStartJump(engine::World& world, const Options& options) {
    // Zero or an empty name means the option was not given. A refused run jump returns at once,
    // before any screen is opened.
    if (options.level > 0 || options.stage > 0 || !options.boss.empty())
        if (std::string error = jumpIntoRun(options); !error.empty()) return error;
    if (!options.screen.empty()) return openScreen(world, options.screen);
    return {};
}

}  // namespace app
