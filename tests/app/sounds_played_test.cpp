// The names --check-data looks for in data/sounds.json are the names the code plays: every
// literal in a call of the sound facade (sfx::play, stop, playRand) is in the table, and every
// name of the table is spelt somewhere in the sources (whole, or as the parts it is built from).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/content_check.h"
#include "platform/content_root.h"
#include "progress/key_literal_scan.h"

namespace fs = std::filesystem;

namespace {

struct Sources {
    std::set<std::string> literalsInSoundCalls;
    std::string all;  // every source but the table's own, comments blanked
};

// The string literals inside one call's parentheses, which may span lines.
std::vector<std::string> literalsOfCall(const std::string& text, size_t open) {
    std::vector<std::string> out;
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        if (c != '"') continue;
        const size_t end = text.find('"', i + 1);
        if (end == std::string::npos) break;
        // A part of a name built with + is not a name: the table spells the whole ones.
        const size_t after = text.find_first_not_of(' ', end + 1);
        const size_t before = text.find_last_not_of(' ', i - 1);
        const bool part = (after != std::string::npos && text[after] == '+') || (before != std::string::npos && text[before] == '+');
        if (!part) out.push_back(text.substr(i + 1, end - i - 1));
        i = end;
    }
    return out;
}

Sources scanSources() {
    Sources s;
    const std::regex call(R"(\bsfx::(play|stop|playRand)\s*\()");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(engine::sourceTreeRoot()) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = keyscan::withoutComments(buffer.str());
        if (entry.path().filename() != "content_check.cpp") s.all += text;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const size_t open = static_cast<size_t>(it->position(0) + it->length(0)) - 1;
            for (const std::string& name : literalsOfCall(text, open)) s.literalsInSoundCalls.insert(name);
        }
    }
    return s;
}

}  // namespace

TEST(SoundsPlayed, EveryNameTheCodePlaysIsInTheTableThatCheckDataUses) {
    const Sources sources = scanSources();
    ASSERT_FALSE(sources.literalsInSoundCalls.empty()) << "the scan found no sound call at all";
    const auto& table = app::soundsTheCodePlays();
    const std::set<std::string> known(table.begin(), table.end());
    for (const std::string& name : sources.literalsInSoundCalls)
        EXPECT_TRUE(known.count(name)) << "\"" << name << "\" is played but not in soundsTheCodePlays()";
    EXPECT_TRUE(known.count("click"));
}

TEST(SoundsPlayed, EveryNameOfTheTableIsSpeltInTheSources) {
    const Sources sources = scanSources();
    const std::regex builtFrom(R"(^(.*[^0-9])[0-9]+s$)");  // "lucky_spin" + seconds + "s"
    for (const std::string& name : app::soundsTheCodePlays()) {
        if (sources.all.find("\"" + name + "\"") != std::string::npos) continue;
        std::smatch parts;
        const bool built = std::regex_match(name, parts, builtFrom) && sources.all.find("\"" + parts[1].str() + "\" +") != std::string::npos;
        EXPECT_TRUE(built) << "\"" << name << "\" is in the table, but nothing in src/ plays it";
    }
}
