// An egg purchase is one transaction: whenever the game dies, the saved progress has either
// both the price taken and the pet added, or neither. The real binary buys eggs of every
// grade through the shop's buttons, as a player does, and is killed with SIGKILL at a spread
// of moments (seeded): right after a purchase's log line, within the frames that commit it,
// during the hatching scene, anywhere from start-up on. Each killed run continues the same
// saved progress, so every check covers all the purchases before it too. A third to half the kills
// land between a price taken in memory and its commit (the kills_mid_purchase figure); a commit
// of the price on its own, before the pet is added, fails the test within a few kills.
//
// About 20 s in a release build: a launch is some 0.6 s of start-up, the purchases a tenth of that.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "progress/game_data.h"
#include "support/game_process.h"
#include "support/kill_moments.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testsupport::countLines;
using testsupport::GameProcess;
using testsupport::KillMoment;

namespace {

struct Grade {
    const char* name;  // as in the shop's button names
    int64_t money;
    int64_t diamonds;
    int32_t firstKind, lastKind;  // what its egg hatches
};
const Grade kGrades[] = {
    {"Common", 640, 0, 1, 3},       {"Bronze", 3200, 0, 4, 6},     {"Silver", 16000, 0, 7, 9},
    {"Golden", 32000, 0, 10, 11}, {"Platinum", 0, 300, 12, 13}, {"Diamond", 0, 500, 14, 15},
};

const Grade* gradeOfKind(int32_t kind) {
    for (const Grade& g : kGrades)
        if (kind >= g.firstKind && kind <= g.lastKind) return &g;
    return nullptr;
}

constexpr int32_t kSeedMoney = 100'000'000;
constexpr int32_t kSeedDiamonds = 1'000'000;
constexpr int kRounds = 2;  // every grade twice a run
constexpr int kPurchasesPerRun = kRounds * 6;
constexpr int kKills = 33;
const char* const kBoughtLine = "OK! CAN BUY";

// The shop's buttons, from the start screen: per egg the shop, the egg's box, its buy button,
// and the hatching scene's leave button once it shows (after 3 s).
std::string purchaseScript(double& lastAt) {
    std::ostringstream s;
    double t = 4.0;  // the main menu has faded in
    s << "0.5 click ButtonStart\n" << t << " click ButtonPetShopLeft\n";
    for (int round = 0; round < kRounds; ++round)
        for (const Grade& g : kGrades) {
            s << (t += 0.25) << " click ButtonOpenShopEgg\n";
            s << (t += 0.25) << " click ButtonDetail" << g.name << "Egg\n";
            s << (t += 0.25) << " click Buy" << g.name << "Eggs\n";
            s << (t += 3.1) << " click ExitOpenEggs\n";
        }
    lastAt = t;
    return s.str();
}

const Grade& boughtInRun(size_t index) { return kGrades[index % 6]; }

// What the saved progress says, and whether it adds up: the balances spent are the prices of
// the pets held (none is ever sold here), ids run 1..count, and the collection record has one
// sighting of every owned pet per hatching.
struct Ledger {
    std::vector<int32_t> kinds;  // in order of addition
    std::string problems;
};

Ledger readLedger(const engine::KeyValueStore& store) {
    Ledger out;
    std::ostringstream problems;
    const std::string text = store.getString(GameData::STORAGE_DATA, "");
    int64_t petsMoney = 0, petsDiamonds = 0;
    if (!text.empty()) {
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("listPets")) {
            out.problems = "\"storageData\" is no pet document: " + text;
            return out;
        }
        int32_t expectedId = 1;
        for (const auto& pet : doc["listPets"]) {
            const int32_t id = pet.value("id", 0), kind = pet.value("upgradePet", 0);
            if (id != expectedId) problems << "pet " << expectedId << " has id " << id << "; ";
            ++expectedId;
            const Grade* grade = gradeOfKind(kind);
            if (!grade) {
                problems << "pet " << id << " is of kind " << kind << ", which no egg hatches; ";
                continue;
            }
            petsMoney += grade->money;
            petsDiamonds += grade->diamonds;
            out.kinds.push_back(kind);
        }
        if (doc.value("count", -1) != static_cast<int>(doc["listPets"].size()))
            problems << "count " << doc.value("count", -1) << " for " << doc["listPets"].size() << " pets; ";
        if (doc.value("id_pet_left", 0) != -1 || doc.value("id_pet_right", 0) != -1)
            problems << "a pet is equipped, none was; ";
    }
    const int64_t moneySpent = int64_t{kSeedMoney} - store.getInt(GameData::MY_MONEY);
    const int64_t diamondsSpent = int64_t{kSeedDiamonds} - store.getInt(GameData::MY_DIAMOND);
    if (moneySpent != petsMoney) problems << "money spent " << moneySpent << ", the pets cost " << petsMoney << "; ";
    if (diamondsSpent != petsDiamonds)
        problems << "diamonds spent " << diamondsSpent << ", the pets cost " << petsDiamonds << "; ";

    std::vector<int32_t> sightings;
    for (size_t n = 1; n <= out.kinds.size(); ++n) sightings.insert(sightings.end(), out.kinds.begin(), out.kinds.begin() + n);
    const std::string record = store.getString(GameData::ADD_COLLECTION, "");
    if (record.empty()) {
        if (!sightings.empty()) problems << "no collection record for " << out.kinds.size() << " pets; ";
    } else {
        const auto doc = nlohmann::json::parse(record, nullptr, false);
        if (doc.is_discarded() || !doc.contains("listPetsCollections") ||
            doc["listPetsCollections"].get<std::vector<int32_t>>() != sightings)
            problems << "the collection record " << record << " does not match the " << out.kinds.size() << " pets; ";
    }
    for (const std::string& key : store.keys())
        if (key.find(".broken-") != std::string::npos) problems << "a sound document was kept aside as " << key << "; ";
    out.problems = problems.str();
    return out;
}

// A third of the kills within the few frames that take a price and commit it (a menu frame
// takes tens of microseconds headless), a third within the hatching scenes that follow, a
// third anywhere in the run, start-up included.
KillMoment pickMoment(std::mt19937& rng, int index, std::chrono::microseconds wholeRun) {
    std::uniform_int_distribution<int> purchase(1, kPurchasesPerRun);
    switch (index % 3) {
        case 0:
            return {KillMoment::After::Line, purchase(rng),
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng))};
        case 1:
            return {KillMoment::After::Line, purchase(rng),
                    std::chrono::microseconds(std::uniform_int_distribution<int>(400, 25'000)(rng))};
        default:
            return {KillMoment::After::Launch, 0,
                    std::chrono::microseconds(
                        std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(wholeRun.count()))(rng))};
    }
}

}  // namespace

TEST(Soak, AnEggPurchaseKilledAtAnyMomentIsSavedWholeOrNotAtAll) {
    testsupport::TempDir temp("skyguard-purchase-kill");
    const std::string data = temp / "data", scriptFile = temp / "buy.txt";
    double lastClick = 0;
    std::ofstream(scriptFile) << purchaseScript(lastClick);
    const std::string seconds = std::to_string(static_cast<int>(lastClick) + 1);
    auto gameArgs = [&](int seed) {
        return std::vector<std::string>{"--headless", "--data-dir", data,           "--script",
                                        scriptFile,   "--seconds",  seconds,        "--seed",
                                        std::to_string(seed)};
    };

    // A first launch writes the first-launch values; then a rich player past the tutorial.
    {
        GameProcess first(SKYGUARD_BINARY, {"--headless", "--quiet", "--data-dir", data, "--frames", "1"});
        ASSERT_TRUE(first.started());
        const int status = first.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first.output();
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        store.setInt(GameData::MY_MONEY, kSeedMoney);
        store.setInt(GameData::MY_DIAMOND, kSeedDiamonds);
        store.setInt(GameData::TUTORIAL, 3);
        ASSERT_TRUE(store.commit());
    }

    // The whole run once, unkilled: the script buys every egg it means to, and takes this long.
    size_t petsBefore = 0;
    std::chrono::microseconds wholeRun{};
    {
        GameProcess game(SKYGUARD_BINARY, gameArgs(1));
        ASSERT_TRUE(game.started());
        const int status = game.wait();
        wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(GameProcess::Clock::now() - game.startedAt());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
        ASSERT_EQ(game.output().find("Script: no button"), std::string::npos) << game.output();
        ASSERT_EQ(countLines(game.output(), kBoughtLine), kPurchasesPerRun) << game.output();
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        const Ledger ledger = readLedger(store);
        ASSERT_EQ(ledger.problems, "");
        ASSERT_EQ(ledger.kinds.size(), static_cast<size_t>(kPurchasesPerRun));
        for (size_t i = 0; i < ledger.kinds.size(); ++i)
            ASSERT_EQ(gradeOfKind(ledger.kinds[i]), &boughtInRun(i)) << "pet " << i + 1;
        petsBefore = ledger.kinds.size();
    }

    std::mt19937 rng(20260611);
    int killedMidPurchase = 0, killedBeforeTheEnd = 0;
    for (int i = 0; i < kKills && !testing::Test::HasFailure(); ++i) {
        const KillMoment moment = pickMoment(rng, i, wholeRun);
        SCOPED_TRACE("kill " + std::to_string(i) + ", " + moment.describe("purchase"));
        GameProcess game(SKYGUARD_BINARY, gameArgs(i + 2));
        ASSERT_TRUE(game.started());
        testsupport::killAt(game, moment, [](const std::string& line) { return line == kBoughtLine; });
        const int status = game.wait();
        // A moment past the end finds the run over.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status << "\n" << game.output();
        killedBeforeTheEnd += killed;
        const int bought = countLines(game.output(), kBoughtLine);

        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        ASSERT_FALSE(store.recoveredFrom()) << "the kill damaged the file";
        const Ledger ledger = readLedger(store);
        EXPECT_EQ(ledger.problems, "");
        // Every purchase whose frame ended is kept; only the frame in progress may be lost.
        ASSERT_GE(ledger.kinds.size(), petsBefore);
        const size_t added = ledger.kinds.size() - petsBefore;
        EXPECT_LE(added, static_cast<size_t>(bought));
        EXPECT_GE(added + 1, static_cast<size_t>(bought));
        killedMidPurchase += bought > 0 && added + 1 == static_cast<size_t>(bought);
        for (size_t k = 0; k < added; ++k)
            EXPECT_EQ(gradeOfKind(ledger.kinds[petsBefore + k]), &boughtInRun(k)) << "purchase " << k + 1;
        petsBefore = ledger.kinds.size();
    }
    // How many kills fell between a price taken in memory and its commit.
    testing::Test::RecordProperty("kills_mid_purchase", killedMidPurchase);
    testing::Test::RecordProperty("kills_before_the_end", killedBeforeTheEnd);
    testing::Test::RecordProperty("pets_bought", static_cast<int>(petsBefore));
}
