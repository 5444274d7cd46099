/*
 * Checks how the content folder is chosen from a set of hints and how paths are joined to and
 * stripped from the chosen root. The first test builds real folders in a temporary directory,
 * because the cases that start from the binary depend on what exists on disk. The second replaces
 * the shared root and puts the old one back, since other tests in the same run resolve files
 * through it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content_root.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder that holds content: data/ and assets/.
void makeContent(const fs::path& dir) {
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "assets");
}

}  // namespace

TEST(ContentRoot, TheFirstHintThatLeadsSomewhereWins) {
    testsupport::TempDir tmp;
    const fs::path installed = tmp.path() / "prefix";
    fs::create_directories(installed / "bin");
    makeContent(installed / "share" / "skyguard");
    const fs::path portable = tmp.path() / "portable";
    makeContent(portable);
    const fs::path bare = tmp.path() / "bare" / "bin";
    fs::create_directories(bare);
    fs::create_directories(bare / "data");  // data/ without assets/ does not count

    struct Case {
        const char* what;
        ContentRootHints hints;
        std::string root;
    };
    // The binary itself is never created; the search works from the folder its path names.
    const std::string exeInstalled = (installed / "bin" / "skyguard").string();
    // Hints are given in the order option, variable, binary path. The test never creates the
    // folders of the first two cases, so an explicit hint is expected back as given, apart from
    // its trailing slash.
    const Case cases[] = {
        {"the option over everything", {"/opt/mine/", "/env/root", exeInstalled}, "/opt/mine"},
        {"the variable over the binary", {"", "/env/root", exeInstalled}, "/env/root"},
        {"an install prefix beside the binary", {"", "", exeInstalled}, fs::weakly_canonical(installed / "share" / "skyguard").string()},
        {"content in the binary's own folder", {"", "", (portable / "skyguard").string()}, fs::weakly_canonical(portable).string()},
        {"an incomplete folder falls back to the source tree", {"", "", (bare / "skyguard").string()}, sourceTreeRoot()},
        {"no hints at all", {}, sourceTreeRoot()},
    };
    for (const Case& c : cases) EXPECT_EQ(findContentRoot(c.hints), c.root) << c.what;
}

TEST(ContentRoot, PathsAreMadeFromTheRootAndShownWithoutIt) {
    const std::string before = contentRoot();
    setContentRoot("/games/skyguard/");
    EXPECT_EQ(contentPath("data/levels.json"), "/games/skyguard/data/levels.json");
    EXPECT_EQ(contentRelative("/games/skyguard/data/levels.json"), "data/levels.json");
    // A shared string prefix is not enough: "/games/skyguardian" begins with "/games/skyguard", so
    // the match has to end at a folder boundary.
    EXPECT_EQ(contentRelative("/games/skyguardian/data/levels.json"), "/games/skyguardian/data/levels.json");
    EXPECT_EQ(contentRelative("/elsewhere/levels.json"), "/elsewhere/levels.json");
    setContentRoot(before);
}

TEST(ContentRoot, TheBuildFindsTheShippedContent) {
    EXPECT_TRUE(fs::exists(contentPath("data/levels.json")));
    EXPECT_TRUE(fs::is_directory(contentPath("assets/sprites")));
}
