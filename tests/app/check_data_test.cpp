// `skyguard --check-data` on a copy of the content with one kind of problem planted: it names
// the file, the path and what is wrong, and exits with 1; on the shipped content it finds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "platform/content_root.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The -1 stands for a program that did not start or did not exit normally, so it cannot be
// mistaken for the 0 or 1 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome checkData(const fs::path& root) {
    testsupport::GameProcess game(SKYGUARD_BINARY, {"--check-data", "--content-root", root.string()});
    Outcome r;
    if (!game.started()) return r;
    // wait() gives a raw wait status, not an exit code. WEXITSTATUS means something only after a
    // normal exit, so a process ended by a signal is reported as -1.
    const int status = game.wait();
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = game.output();
    return r;
}

// A file that cannot be opened reads as an empty string, which makes replaceIn() below return
// false.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first `from` of a content file; false when it is not there.
bool replaceIn(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = read(path);
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    // The text was read completely before this opens the file again and truncates it. The
    // temporary stream closes at the end of the statement, so the program started next sees the
    // whole new text.
    std::ofstream(path) << text;
    return true;
}

}  // namespace

// Runs on the source tree itself, not on a copy. If this fails, the planted cases below say
// little, because their output may then carry other problems too.
TEST(CheckData, TheShippedContentHasNoProblem) {
    const Outcome r = checkData(engine::sourceTreeRoot());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("has no problem"), std::string::npos) << r.output;
}

// Plants one problem per case in a new copy of the content, runs the check and looks for the
// expected words in its output.
TEST(CheckData, EachKindOfProblemIsNamedWithItsFileAndPathAndFails) {
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;  // `to` replaces the first `from`; no `from`: `to` is the file, or it is removed
        // Only a fragment of the output, matched anywhere in it, so further messages caused by the
        // same damage do not fail a case.
        std::string said;
    };
    // Since only the first match is replaced, expected paths such as pets[1] or scenes.Menu[9]
    // depend on the order of the shipped content and must follow when it is reordered. Cases that
    // empty a list move the old entries under another key, as in "pets": [], "cut": [ ..., which
    // keeps the text valid JSON, so that the empty list is reported and not a syntax error.
    const std::vector<Case> cases = {
        {"a file that is not JSON", "data/sounds.json", "[", "x[", "data/sounds.json: line 1, column 1: not valid JSON"},
        {"a file that is missing", "data/enemies.json", "", "", "data/enemies.json: cannot be read"},
        {"a catalogue the game cannot use as it is", "data/sounds.json", "", "[]",
         "data/sounds.json: needs the 6 music tracks first, then the effects; has 0 entries"},
        {"a name that points nowhere", "data/levels.json", "\"enemy\": \"Drone\"", "\"enemy\": \"Enemy12\"",
         ".enemy: unknown enemy \"Enemy12\""},
        {"a number out of its range", "data/pets.json", "\"level\": 1", "\"level\": 11", "data/pets.json: pets[1].level: must be a whole number from 1 to 10, got 11"},
        {"a button whose handler is misspelt", "data/ui/menu_main.json", "\"ButtonShopRight\"", "\"ButtonShopRigth\"",
         "Screen: ui/menu_main.json: button ButtonShopRigth: no handler ButtonShopRigth"},
        {"a node a controller needs, gone", "data/ui/menu_main.json", "\"field\": \"txtMoney\"", "\"field\": \"txtMoneyGone\"",
         "Screen: ShopControll.txtMoney has no object"},
        {"a list nested past the limit", "data/ui/shop.json", "\"name\"", "\"_deep\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"name\"",
         "nodes[0]._deep[0][0][0]"},
        {"a catalogue cut short", "data/pets.json", "\"pets\": [", "\"pets\": [], \"cut\": [", "data/pets.json: pets: needs 46 entries"},
        {"a screen the manifest lists, gone", "data/ui/hud_loading.json", "", "",
         "data/ui/screens.json: scenes.GamePlay[6]: \"hud_loading\" has no file data/ui/hud_loading.json"},
        {"a screen file no scene lists", "data/ui/stray.json", "", "{\"nodes\": []}",
         "data/ui/screens.json: data/ui/stray.json is in no scene's list nor in \"included\""},
        {"a screen listed twice", "data/ui/screens.json", "\"lucky_spin\", ", "\"lucky_spin\", \"shop\", ",
         "data/ui/screens.json: scenes.Menu[9]: \"shop\" is listed twice"},
        {"a sound the game plays, not in the catalogue", "data/sounds.json", "\"name\": \"evolve_done\"", "\"name\": \"evolve_dome\"",
         "data/sounds.json: has no sound \"evolve_done\", which the game plays"},
        {"a run with no boss to end its levels", "data/levels.json", "\"bosses\": [", "\"bosses\": [], \"_cut\": [",
         "data/levels.json: bosses: needs at least one usable boss, has none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the planted problems do not pile up.
        testsupport::TempDir root("skyguard-check-data");
        // The data is copied because the case changes it; the assets are only linked, as nothing
        // here writes to them.
        fs::copy(fs::path(engine::sourceTreeRoot()) / "data", root.path() / "data", fs::copy_options::recursive);
        fs::create_directory_symlink(fs::path(engine::sourceTreeRoot()) / "assets", root.path() / "assets");
        // Three ways to plant: both strings empty removes the file; only `from` empty writes `to`
        // as the whole file, creating it if needed (data/ui/stray.json); otherwise the text is
        // replaced. The assert stops the test when `from` is no longer in the content, since the
        // case would then run on undamaged files.
        if (c.from.empty() && c.to.empty()) fs::remove(root.path() / c.file);
        else if (c.from.empty()) std::ofstream(root.path() / c.file) << c.to;
        else ASSERT_TRUE(replaceIn(root.path() / c.file, c.from, c.to)) << c.file << " has no " << c.from;
        const Outcome r = checkData(root.path());
        // Exactly 1, not merely non-zero: a crash gives -1 and has to fail.
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        // The success phrase must be absent as well, so that a problem is not listed and then
        // summed up as none.
        EXPECT_EQ(r.output.find("has no problem"), std::string::npos) << r.output;
    }
}
