/*
 * Holds the table of progress keys against an independent, written-out list of what the game
 * stores. One group of tests starts GameData on an empty store and compares the keys and values it
 * leaves there; another reads the table alone and checks its order, names, types and ranges. The
 * last group tests the scanner that finds keys spelt as string literals, first on small snippets
 * and then on the whole source tree. A new or changed key therefore has to be entered both in the
 * table and in the lists here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/key_literal_scan.h"
#include "progress/progress_keys.h"
#include "support/temp_dir.h"

using namespace engine;
using progress::KeyType;
using progress::ProgressKey;

namespace {

struct Written {
    std::string name;
    int32_t value;
};

// What a fresh install writes, in the order it writes it.
std::vector<Written> firstLaunchValues() {
    // "IndexSelected" stands here four times because four table entries share that name, and the
    // comparison with the table counts every write. In all there are 67 writes to 64 different
    // names.
    std::vector<Written> w = {{"IsGameStartedFirstTime", 0}, {"Tutorial", 0},      {"MyMoney", 700},   {"MyFood", 0},
                              {"MyDiamond", 0},              {"LevelIndex", 0},    {"PetLeftIndex", 0}, {"PetRightIndex", 0},
                              {"IndexSelected", 0},          {"IndexSelected", 0}, {"IndexSelected", 0}, {"IndexSelected", 0},
                              {"CharacterMoney", 0},         {"PlayerOneSkill", 0}, {"AddPet", 0},      {"PetDetailImg", 0},
                              {"PetDetailImg2", 0}};
    // Starts at 2: there is no unlock key for character 1.
    for (int n = 2; n <= 9; ++n) w.push_back({"UnlockCharacter" + std::to_string(n), 0});
    const int32_t damage[10] = {50, 100, 300, 800, 1000, 50, 50, 50, 50, 50};
    for (int n = 1; n <= 10; ++n) w.push_back({"DamageValue" + std::to_string(n), damage[n - 1]});
    for (int n = 1; n <= 10; ++n) w.push_back({"DamageMoney" + std::to_string(n), 300});
    // The level, plus and enough-money keys exist for slots 1 to 5 only, while damage value and
    // price run to 10.
    for (int n = 1; n <= 5; ++n) w.push_back({"LevelDamage" + std::to_string(n), 1});
    for (int n = 1; n <= 5; ++n) w.push_back({"DamagePlus" + std::to_string(n), 0});
    for (int n = 1; n <= 5; ++n) w.push_back({"EnoughMoney" + std::to_string(n), 300});
    for (Written last : std::vector<Written>{{"BGMusic", 0}, {"EnemySkillAmount", 1000}, {"EnemyKillIndex", 1000},
                                             {"ValueMusicBG", 10}, {"ValueSoundEF", 10}, {"ValueSensity", 3},
                                             {"ValueHyperPos", 0}})
        w.push_back(last);
    return w;
}

// Keys the first launch leaves alone, with what a read gives until something writes them.
struct Absent {
    const char* name;
    // Decides which of the next two fields is compared: number for an integer key, text for a
    // string key.
    KeyType type;
    int32_t number;
    const char* text;
};
// Not every default is zero or empty: the last-reward times are the text "0", and some switches
// start at 1.
const Absent kAbsentKeys[] = {
    {"MyScore", KeyType::Integer, 0, ""},
    {"SpinTurnCost", KeyType::Integer, 0, ""},
    {"PlayerTwoSkill", KeyType::Integer, 0, ""},
    {"PlayerFiveSkill", KeyType::Integer, 0, ""},
    {"PlayerNineSkill", KeyType::Integer, 0, ""},
    {"PetLeftLevel", KeyType::Integer, 0, ""},
    {"PetRightLevel", KeyType::Integer, 0, ""},
    {"storageData", KeyType::String, 0, ""},
    {"ADD_COLLECTION", KeyType::String, 0, ""},
    {"ADD_IMG", KeyType::Integer, 0, ""},
    {"IS_WAITING_SPIN_VIDEO", KeyType::Integer, 0, ""},
    {"LastSpinReward", KeyType::String, 0, "0"},
    {"LastEggReward", KeyType::String, 0, "0"},
    {"LastFoodReward", KeyType::String, 0, "0"},
    {"LastMoneyReward", KeyType::String, 0, "0"},
    {"LastDiamondReward", KeyType::String, 0, "0"},
    {"openCount", KeyType::Integer, 0, ""},
    {"openApp", KeyType::Integer, 0, ""},
    {"gameStartCount", KeyType::Integer, 0, ""},
    {"gameOverCount", KeyType::Integer, 0, ""},
    {"GPSignInSilence", KeyType::Integer, 1, ""},
    // This build's own settings: comfort switches start on, the window starts windowed.
    {"ScreenShake", KeyType::Integer, 1, ""},
    {"FlashLimit", KeyType::Integer, 1, ""},
    {"OwnShotOpacity", KeyType::Integer, 70, ""},
    {"Fullscreen", KeyType::Integer, 0, ""},
    {"LocalPlayerSignedIn", KeyType::Integer, 0, ""},
};

class ProgressKeysLaunch : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-progress-keys");
        GameData::Instance = nullptr;
        world_.log().setEcho(false);
        // Points into the system that world_ owns, so it is valid only as long as world_ is.
        store_ = &world_.addSystem<StoreSystem>(progressStorePath(temp_->path()), &world_.log()).store();
    }
    // Runs before the members are destroyed, so Instance is cleared while the GameData object
    // still exists.
    void TearDown() override { GameData::Instance = nullptr; }
    // Kept apart from SetUp so that a test can put keys into the store before GameData first sees
    // it.
    GameData& launch() {
        world_.registerScene("Menu", [](World& w) { w.create("GameData").addComponent<GameData>(); });
        world_.loadSceneNow("Menu");
        return *GameData::Instance;
    }
    // Declared before world_ so that it is destroyed after it: the world and its store are gone
    // before the folder is.
    std::unique_ptr<testsupport::TempDir> temp_;
    World world_;
    KeyValueStore* store_ = nullptr;
};

}  // namespace

TEST_F(ProgressKeysLaunch, FirstLaunchWritesExactlyTheFirstLaunchKeysWithTheirValues) {
    launch();
    const std::vector<Written> expected = firstLaunchValues();
    std::set<std::string> names;
    for (const Written& w : expected) {
        // The set folds the repeated "IndexSelected" into one name, to match the store, which
        // holds a key once.
        names.insert(w.name);
        ASSERT_TRUE(store_->hasKey(w.name)) << w.name;
        EXPECT_FALSE(store_->holdsString(w.name)) << w.name;
        // The fallback is a value no key is expected to have, so a read that fell back to it would
        // not pass by chance.
        EXPECT_EQ(store_->getInt(w.name, -12345), w.value) << w.name;
    }
    const std::vector<std::string> stored = store_->keys();
    // Compared as sets, because the order of keys() does not matter here; this catches keys that
    // were written but not expected.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), names) << "nothing more, nothing less";
}

TEST(ProgressKeys, TheTableListsTheFirstLaunchWritesInTheirOrder) {
    std::vector<Written> fromTable;
    // Walks the table in its own order and keeps the entries marked for the first launch, so the
    // result can be compared place by place.
    for (const ProgressKey* key : progress::progressKeys())
        if (key->atFirstLaunch) fromTable.push_back({key->name, key->initial});
    const std::vector<Written> expected = firstLaunchValues();
    // Stops here on a different length, since the loop indexes both lists with one counter.
    ASSERT_EQ(fromTable.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fromTable[i].name, expected[i].name) << "write " << i;
        EXPECT_EQ(fromTable[i].value, expected[i].value) << expected[i].name;
    }
}

TEST_F(ProgressKeysLaunch, KeysLeftAbsentReadAsTheirTableDefault) {
    launch();
    for (const Absent& a : kAbsentKeys) {
        const ProgressKey* key = progress::findKey(a.name);
        ASSERT_NE(key, nullptr) << a.name;
        EXPECT_FALSE(key->atFirstLaunch) << a.name;
        // Checked after a full launch: the key is known to the table, and yet the launch must not
        // have written it.
        EXPECT_FALSE(store_->hasKey(a.name)) << a.name;
        EXPECT_EQ(key->type, a.type) << a.name;
        if (a.type == KeyType::Integer) {
            EXPECT_EQ(key->initial, a.number) << a.name;
        } else {
            // Compares the characters, not the pointers.
            EXPECT_STREQ(key->initialText, a.text) << a.name;
        }
        EXPECT_STRNE(key->owner, "") << a.name;
    }
}

// A key that went missing after the first launch reads as a fresh install has it, not as 0
// (a drag speed of 0 would pin the hero in place); the first launch still never runs again.
TEST_F(ProgressKeysLaunch, GettersTakeTheirDefaultFromTheTable) {
    // The marker counts by being there, not by its value: 0 is also what a real first launch
    // writes. With it set beforehand, launch() writes none of the starting values.
    store_->setInt("IsGameStartedFirstTime", 0);
    GameData& d = launch();
    EXPECT_FALSE(store_->hasKey("MyMoney"));
    EXPECT_EQ(d.GetValueSENSITY(), 3);
    EXPECT_EQ(d.GetValueMUSICBG(), 10);
    // These reads find no stored key, so 700 can only come from the table.
    EXPECT_EQ(d.GetMyMoney(), 700);
    EXPECT_EQ(d.GetDamageCharacter5(), 1000);
    EXPECT_EQ(d.GetScore(), 0);
    EXPECT_TRUE(d.GetScreenShake());
    // The sum starts from the default of 700 and not from 0, and the result 705 is then stored as
    // a real key.
    d.PlusMoney(5);
    EXPECT_EQ(store_->getInt("MyMoney"), 705);
}

TEST(ProgressKeys, OnlyTheChosenHeroSharesOneNameUnderSeveralConstants) {
    std::map<std::string, std::set<std::string>> constantsByName;
    std::map<std::string, int> entriesByName;
    std::set<std::string> constants;
    for (const ProgressKey* key : progress::progressKeys()) {
        // Counts entries, while the set on the next line gathers the constants behind a name;
        // together they show which names are shared.
        ++entriesByName[key->name];
        constantsByName[key->name].insert(key->constant);
        // Entries with an empty constant name are skipped, as several may have none. For the rest,
        // insert() reports false when the name was already there.
        if (*key->constant) {
            EXPECT_TRUE(constants.insert(key->constant).second) << "constant " << key->constant << " twice";
        }
    }
    for (const auto& [name, count] : entriesByName)
        if (name != "IndexSelected") {
            EXPECT_EQ(count, 1) << name;
        }
    EXPECT_EQ(entriesByName["IndexSelected"], 4);
    EXPECT_EQ(constantsByName["IndexSelected"],
              (std::set<std::string>{"INDEX_SELECTED", "CHARACTER_IMG", "PETLEFT_IMG", "PETRIGHT_IMG"}));
    // A family builds its keys from a prefix, so no fixed key may begin with one; otherwise a
    // built key could equal it.
    for (const progress::KeyFamily* family : progress::keyFamilies())
        for (const auto& [name, count] : entriesByName)
            EXPECT_NE(name.rfind(family->prefix, 0), 0u) << name << " would collide with the family " << family->prefix;
}

TEST(ProgressKeys, EntriesAreConsistentWithTheirTypeAndRange) {
    for (const ProgressKey* key : progress::progressKeys()) {
        if (key->type == KeyType::String) {
            // Written holds only an integer, so a string key among the first-launch writes would
            // not fit the lists of this test.
            EXPECT_FALSE(key->atFirstLaunch) << key->name;
            EXPECT_FALSE(key->range.has_value()) << key->name;
        } else {
            // An integer key takes its default from initial, so its text has to stay empty.
            EXPECT_STREQ(key->initialText, "") << key->name;
        }
        // The range is optional for integers; where there is one, the default must lie inside it,
        // both ends included.
        if (key->range) {
            EXPECT_LE(key->range->min, key->range->max) << key->name;
            EXPECT_GE(key->initial, key->range->min) << key->name;
            EXPECT_LE(key->initial, key->range->max) << key->name;
        }
    }
}

TEST(ProgressKeys, HeroSkillKeysAreTheHeroNamePlusSkill) {
    // Valid indexes are 0 to 8; the two calls after the loop try the places just outside and
    // expect null.
    for (int i = 0; i < 9; ++i) {
        const ProgressKey* key = progress::heroSkillKey(i);
        ASSERT_NE(key, nullptr) << i;
        EXPECT_EQ(std::string(key->name), std::string(progress::kHeroNames[static_cast<size_t>(i)]) + "Skill");
        // Both lookups must give the very same entry, not an equal copy, since the pointers are
        // compared.
        EXPECT_EQ(progress::findKey(key->name), key) << key->name;
        // Only the first hero's key is written at first launch; the other eight stay absent until
        // something sets them.
        EXPECT_EQ(key->atFirstLaunch, i == 0) << key->name;
        ASSERT_TRUE(key->range.has_value());
        EXPECT_EQ(key->range->max, 19) << "gun levels run 0 to 19";
    }
    EXPECT_EQ(progress::heroSkillKey(-1), nullptr);
    EXPECT_EQ(progress::heroSkillKey(9), nullptr);
}

TEST(ProgressKeys, LeaderboardKeysAreFormedFromTheBoard) {
    // The board name goes after the family's prefix, and the second family adds ".top" behind it.
    EXPECT_EQ(progress::keys::LeaderboardBest.keyFor("best_score"), "Leaderboard.best_score");
    EXPECT_EQ(progress::keys::LeaderboardTop.keyFor("best_score"), "Leaderboard.best_score.top");
}

TEST(KeyLiteralScan, FindsKeysSpeltAsLiterals) {
    struct Case {
        const char* source;
        // Expected hits of the scan for store calls whose key argument holds a literal, whether or
        // not that literal is a known key.
        size_t storeCalls;
        // Expected hits of the scan for literals that name a known key, wherever they stand.
        size_t keyNames;
    };
    // The two counts differ on purpose in some rows. In name + "Skill" the literal is part of a
    // key argument but no key itself. setBool and getIntensity are not store calls, though the
    // second begins like getInt, while "MyMoney" still counts as a name. "BGMusicLoop" only starts
    // with a key and is no hit. The quote in 1'000 must not open a character literal and hide the
    // call behind it.
    const Case cases[] = {
        {"store.setInt(\"PlayerTwoSkill\", 3);", 1, 1},
        {"s.getInt(name + \"Skill\", 0);", 1, 0},
        {"store->getString(\n    \"LastEggReward\",\n    \"0\");", 1, 1},
        {"kv.hasKey(std::string(\"Tutorial\"));", 1, 1},
        {"constexpr const char* kKey = \"Fullscreen\";", 0, 1},
        {"auto k = \"Leaderboard.\" + board;", 0, 1},
        {"store.setString(topKey(board), \"[]\");", 0, 0},          // a literal value is no key
        {"store.setInt(key, f(\"x\"));", 0, 0},
        {"// store.setInt(\"MyMoney\", 1);\nint x;", 0, 0},         // comments do not count
        {"/* \"MyMoney\" */ s.getInt(k);", 0, 0},
        {"log(\"a // b\"); s.setInt(\"MyFood\", 1);", 1, 1},      // a // inside a string is no comment
        {"int n = 1'000; s.setInt(\"MyFood\", n);", 1, 1},
        {"a->setBool(\"Skill\", on); x.getIntensity(\"MyMoney\");", 0, 1},
        {"sfx::play(\"BGMusicLoop\");", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyscan::literalStoreKeys(c.source).size(), c.storeCalls) << c.source;
        EXPECT_EQ(keyscan::literalKeyNames(c.source).size(), c.keyNames) << c.source;
    }
    const auto found = keyscan::literalStoreKeys("int a;\n\nstore.setInt(\"MyMoney\", 1);");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
}

TEST(KeyLiteralScan, NoSourceFileOutsideTheTableSpellsAKey) {
    const std::filesystem::path src = std::filesystem::path(engine::sourceTreeRoot()) / "src";
    // With a wrong root the scan could find nothing and pass without looking at any file, so a
    // file known to be there is checked first.
    ASSERT_TRUE(std::filesystem::exists(src / "progress" / "progress_keys.h"));
    const std::vector<std::string> findings = keyscan::scanTree(src);
    std::string listing;
    // All findings go into one message, so a single run shows every place to change.
    for (const std::string& f : findings) listing += f + "\n";
    EXPECT_TRUE(findings.empty()) << "take these keys from progress/progress_keys.h:\n" << listing;
}
