// A damaged install (the game's own data files cut short or cut down) must never cost the player
// saved progress: the game names the file, refuses to start, and leaves every saved value as it
// was, so putting the right files back brings everything back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <variant>

#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Agrees with the other values SetUp() stores: pet id 2 has upgradePet 4 at level 2 (PetLeftIndex,
// PetLeftLevel), id 5 has 41 at level 10 (PetRightIndex, PetRightLevel), and ADD_COLLECTION lists
// the same six upgradePet numbers. Change them together. There is a gap at id 4.
constexpr const char* kSixPets =
    R"({"listPets":[{"id":1,"upgradePet":1,"damage":40,"level":3,"foodLevel":200},)"
    R"({"id":2,"upgradePet":4,"damage":90,"level":2,"foodLevel":150},{"id":3,"upgradePet":7,"damage":120,"level":1,"foodLevel":100},)"
    R"({"id":5,"upgradePet":41,"damage":900,"level":10,"foodLevel":600},{"id":6,"upgradePet":14,"damage":300,"level":1,"foodLevel":100},)"
    R"({"id":7,"upgradePet":29,"damage":500,"level":4,"foodLevel":250}],"id_pet_left":2,"id_pet_right":5,"count":7})";

using Stored = std::map<std::string, std::variant<int32_t, std::string>>;

// A snapshot of the whole store for comparing before and after. The store is opened read-only, so
// that looking does not alter what is being checked. The variant keeps the type, so a number
// rewritten as a string counts as a change even if it reads the same.
Stored everythingStored(const fs::path& db) {
    engine::KeyValueStore store;
    store.open(db, engine::KeyValueStore::Access::ReadOnly);
    Stored out;
    for (const std::string& key : store.keys())
        if (store.holdsString(key)) out[key] = store.getString(key);
        else out[key] = store.getInt(key);
    return out;
}

// Keeps the first `entries` pets of the shipped catalogue. 40 leaves kinds 0 to 39, so the stored
// pet 41 has no entry any more; 46 removes nothing and gives back the full catalogue. `entries`
// must not exceed the catalogue's length, or the erase range would be invalid. ordered_json keeps
// the members in their order.
std::string petsCutTo(size_t entries) {
    auto doc = nlohmann::ordered_json::parse(std::ifstream(fs::path(engine::sourceTreeRoot()) / "data/pets.json"));
    doc["pets"].erase(doc["pets"].begin() + static_cast<std::ptrdiff_t>(entries), doc["pets"].end());
    return doc.dump(2);
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Gives each test its own content directory that can be damaged and a saved game with progress to
// lose. The game runs as a separate process on both, and the tests judge it by exit code, output
// and the store's contents.
class DamagedInstall : public testing::Test {
protected:
    void SetUp() override {
        // Copied, not linked like the assets below, because the tests overwrite these files.
        fs::copy(fs::path(engine::sourceTreeRoot()) / "data", temp_.path() / "data", fs::copy_options::recursive);
        fs::create_directory_symlink(fs::path(engine::sourceTreeRoot()) / "assets", temp_.path() / "assets");
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(db()));
        store.setInt("IsGameStartedFirstTime", 0);
        store.setInt("Tutorial", 3);
        store.setInt("MyMoney", 5000);
        store.setInt("PetLeftIndex", 4);
        store.setInt("PetLeftLevel", 2);
        store.setInt("PetRightIndex", 41);
        store.setInt("PetRightLevel", 10);
        store.setString("storageData", kSixPets);
        store.setString("ADD_COLLECTION", R"({"listPetsCollections":[1,4,7,41,14,29]})");
        // The values must be in the file before a test takes its snapshot or starts the game,
        // which opens the store from another process.
        ASSERT_TRUE(store.commit());
    }
    // Uses the program's own path function, so the test and the game open the same file.
    fs::path db() const { return engine::progressStorePath(temp_.path() / "save"); }
    // Replaces the whole file. The stream is a temporary and closes at once, so the text is on
    // disk before the game starts.
    void writeContent(const std::string& name, const std::string& text) const { std::ofstream(temp_.path() / name) << text; }
    Outcome run(const std::string& extra) const {
        // The command line is split at white space without any quoting, so neither the temporary
        // path nor an argument in `extra` may contain a space.
        std::istringstream words("--headless --quiet --content-root " + temp_.path().string() + " --data-dir " +
                                 (temp_.path() / "save").string() + " " + extra);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        testsupport::GameProcess game(SKYGUARD_BINARY, args);
        Outcome r;
        if (!game.started()) return r;
        const int status = game.wait();
        // A crash becomes -1, which the tests tell apart from the deliberate refusal with exit
        // code 1.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.output = game.output();
        return r;
    }
    testsupport::TempDir temp_{"skyguard-damaged-install"};
};

}  // namespace

TEST_F(DamagedInstall, ACutPetCatalogueStopsTheGameNamingTheFileAndNoSavedValueChanges) {
    // Taken once, before the first start. The refused starts below must not write at all, so the
    // same snapshot serves for each of them.
    const Stored before = everythingStored(db());
    struct Case {
        const char* what;
        std::string pets;
        std::string said;
    };
    // The columns follow from the text: {"pets": [ is 10 characters long, so the parser gives up
    // at column 11, while an empty file fails at column 1. The middle case is valid JSON and is
    // caught only by counting its entries.
    const std::vector<Case> cases = {
        {"cut short", R"({"pets": [)", "data/pets.json: line 1, column 11: not valid JSON"},
        {"cut to 40 entries", petsCutTo(40), "data/pets.json: pets: needs 46 entries (kind 0 for no pet, then 1 to 45), has 40"},
        {"emptied", "", "data/pets.json: line 1, column 1: not valid JSON"},
    };
    for (const Case& c : cases) {
        writeContent("data/pets.json", c.pets);
        // Both entry scenes are tried, as the refusal has to come before either of them can load
        // and write progress.
        for (const char* start : {"--scene Menu", "--scene GamePlay"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + start);
            const Outcome r = run(std::string(start) + " --seconds 3");
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("saved progress was not touched"), std::string::npos) << r.output;
            // Compares whole maps, so an added or missing key fails just like a changed value.
            EXPECT_EQ(everythingStored(db()), before) << "no key written, none rewritten, none kept aside";
        }
    }
    // What a window would show is there to see.
    const fs::path shot = temp_.path() / "refused.png";
    // Even a refused start has to honour the screenshot request, and still exit with 1.
    EXPECT_EQ(run("--seconds 3 --screenshot 0:" + shot.string()).exitCode, 1);
    ASSERT_TRUE(fs::exists(shot)) << "the refusal screen is drawn";
    EXPECT_GT(fs::file_size(shot), 10'000u) << "with its texts on it";
    EXPECT_EQ(everythingStored(db()), before);

    // The right file back: every pet is there, read as the player left them.
    writeContent("data/pets.json", petsCutTo(46));
    const Outcome fine = run("--scene Menu --seconds 3");
    ASSERT_EQ(fine.exitCode, 0) << fine.output;
    // No pet may be reported as dropped, and the stored text below must match character for
    // character, so a normal start does not rewrite the pets either.
    EXPECT_EQ(fine.output.find("dropped"), std::string::npos) << fine.output;
    EXPECT_EQ(std::get<std::string>(everythingStored(db()).at("storageData")), kSixPets);
}

namespace {

// `to` in place of the first `from` in a copied file; false when the file has no `from`.
bool replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    // Reads the whole file before it is opened again for writing; {} is the end-of-stream
    // iterator.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
    return true;
}

}  // namespace

// Beyond the pet catalogue: any problem --check-data finds stops the start the same way (the
// file named, exit 1, no saved value touched), and the right file back starts the game again.
// The note of content found sound never hides a file damaged after it was written.
TEST_F(DamagedInstall, AnyProblemOfTheShippedContentStopsTheStartAndTheRightFileBackStartsIt) {
    // Has to come before the damage: only after a successful start is there a note of sound
    // content for the later, damaged starts to be misled by.
    ASSERT_EQ(run("--scene Menu --seconds 1").exitCode, 0) << "the copied content is sound, and noted so";
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a run with no boss", "data/levels.json", "\"bosses\": [", "\"bosses\": [], \"_cut\": [",
         "data/levels.json: bosses: needs at least one usable boss, has none"},
        {"a misspelt handler", "data/ui/menu_main.json", "\"ButtonShopRight\"", "\"ButtonShopRigth\"",
         "Screen: ui/menu_main.json: button ButtonShopRigth: no handler ButtonShopRigth"},
        {"a sound the game plays, renamed", "data/sounds.json", "\"name\": \"evolve_done\"", "\"name\": \"evolve_dome\"",
         "data/sounds.json: has no sound \"evolve_done\", which the game plays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because the successful starts in between may store something
        // of their own. Only the refused starts have to leave the store as it is.
        const Stored before = everythingStored(db());
        const fs::path file = temp_.path() / c.file;
        const fs::path good = temp_.path() / "good-copy";
        // The spare copy lies beside data/, not in it, so the content under test differs in one
        // file only.
        fs::copy_file(file, good, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(replaceIn(file, c.from, c.to)) << c.file << " has no " << c.from;
        for (const char* start : {"--scene Menu", "--scene GamePlay"}) {
            SCOPED_TRACE(start);
            const Outcome r = run(std::string(start) + " --seconds 3");
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("saved progress was not touched"), std::string::npos) << r.output;
            EXPECT_EQ(everythingStored(db()), before) << "no key written, none rewritten";
        }
        // Puts the file back before the next case, which must meet its own problem alone. The
        // start that follows also shows that a refusal leaves nothing behind that blocks the game.
        fs::copy_file(good, file, fs::copy_options::overwrite_existing);
        const Outcome fine = run("--scene Menu --seconds 1");
        EXPECT_EQ(fine.exitCode, 0) << fine.output;
    }
}
