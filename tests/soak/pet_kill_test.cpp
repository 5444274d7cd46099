// Feeding, equipping, evolving and selling a pet are each one transaction: whenever the game
// dies, the saved progress holds every one of them whole or not at all. The real binary walks a
// planted collection through the pet screens' buttons, as a player does, three rounds of: feed
// a pet and equip it on the left, feed another (one from level 9 to the top) and equip it on the
// right (each replacing the side's pet of the round before), evolve two level-10 twins, sell a
// pet. It is killed with SIGKILL at a spread of moments (seeded): within the frame of an
// action, a little after it, anywhere from start-up on. Every launch starts from the same
// planted collection, so what was saved can be read against it:
//  - each pet's level, damage and next price agree (a price taken without its level shows here);
//  - ids are unique and at most "count"; "count" grew by the pets an evolution added, each of
//    kind k + 15 at the catalogue's values, and for each two twins of kind k are gone;
//  - the food is the planted food, less the price of every level gained, plus the price of
//    every pet sold (the script never feeds a pet it sells, nor sells a kind it evolves);
//  - the equipped ids point at owned pets, and the sides' kind and level keys name them;
//  - of all the actions whose marker the log shows, at most one (the frame in progress) is lost.
// The script writes a marker line in each action's frame: a click on a button no screen has,
// which the log names, just before the action's own click.
//
// About 15 s in a release build: a launch is some 0.6 s of start-up, the rounds a little more.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "progress/game_data.h"
#include "progress/pet_catalogue.h"
#include "support/game_process.h"
#include "support/kill_moments.h"
#include "support/temp_dir.h"

using testsupport::countLines;
using testsupport::GameProcess;
using testsupport::KillMoment;

namespace {

constexpr int kMaxLevel = 10;
constexpr int kDamagePerFeeding = 20, kPricePerFeeding = 50;
constexpr int64_t kPlantedFood = 100'000;
constexpr int kKills = 27;

// One round's pets, by kind: each kind but the twins' is owned once, so a click on
// "PetButton<kind>" finds that pet.
struct Round {
    int leftKind, leftFrom, leftFeedings;    // fed, then equipped on the left
    int rightKind, rightFrom, rightFeedings;  // fed, then equipped on the right
    int twinKind;                             // both at level 10
    int soldKind, soldLevel;                  // sold unfed
};
const Round kRounds[] = {
    {7, 3, 3, 8, 9, 1, 1, 2, 4},
    {9, 5, 3, 10, 1, 2, 4, 3, 6},
    {11, 7, 3, 12, 8, 2, 5, 6, 10},
};
constexpr int kFeedingsPerRun = 3 + 1 + 3 + 2 + 3 + 2;

struct PlantedPet {
    int id, kind, level;
};

std::vector<PlantedPet> plantedPets() {
    std::vector<PlantedPet> pets;
    auto add = [&](int kind, int level) { pets.push_back({static_cast<int>(pets.size()) + 1, kind, level}); };
    for (const Round& r : kRounds) {
        add(r.leftKind, r.leftFrom);
        add(r.rightKind, r.rightFrom);
        // Twins alike: the nest's buttons need not follow the document's order.
        add(r.twinKind, kMaxLevel);
        add(r.twinKind, kMaxLevel);
        add(r.soldKind, r.soldLevel);
    }
    return pets;
}

const std::vector<UpgradePet>& catalogue() {
    static const std::vector<UpgradePet> entries = loadPetCatalogue(engine::contentPath("data/pets.json")).entries;
    return entries;
}

// A pet of `kind` fed from the kind's first level to `level`.
int32_t damageAt(int kind, int level) {
    const UpgradePet& e = catalogue()[static_cast<size_t>(kind)];
    return e.damage + kDamagePerFeeding * (level - e.level);
}
int32_t priceAt(int kind, int level) {
    const UpgradePet& e = catalogue()[static_cast<size_t>(kind)];
    return e.foodLevel + kPricePerFeeding * (level - e.level);
}
// The food the feedings from `from` to `to` take.
int64_t feedingCost(int kind, int from, int to) {
    int64_t sum = 0;
    for (int level = from; level < to; ++level) sum += priceAt(kind, level);
    return sum;
}

std::string plantedDocument() {
    nlohmann::json pets = nlohmann::json::array();
    for (const PlantedPet& p : plantedPets())
        pets.push_back({{"id", p.id},
                        {"upgradePet", p.kind},
                        {"damage", damageAt(p.kind, p.level)},
                        {"level", p.level},
                        {"foodLevel", priceAt(p.kind, p.level)}});
    return nlohmann::json{{"listPets", pets}, {"id_pet_left", -1}, {"id_pet_right", -1}, {"count", pets.size()}}
        .dump();
}

// Every round's clicks, each action after its marker in the same frame.
const char* const kMarkFeed = "KillMark.Feed";
const char* const kMarkEquip = "KillMark.Equip";
const char* const kMarkEvolve = "KillMark.Evolve";
const char* const kMarkSell = "KillMark.Sell";
std::string markerLine(const char* marker) { return std::string("Script: no button named ") + marker + " to click"; }

std::string petScript(double& lastAt) {
    std::ostringstream s;
    double t = 4.0;  // the main menu has faded in
    s << "0.5 click ButtonStart\n" << t << " click ButtonPetShopLeft\n";
    auto click = [&](double after, const std::string& name, const char* marker = nullptr) {
        t += after;
        if (marker) s << t << " click " << marker << "\n";
        s << t << " click " << name << "\n";
    };
    auto feedAndEquip = [&](int kind, int feedings, const char* equip) {
        click(0.3, "PetButton" + std::to_string(kind));
        for (int i = 0; i < feedings; ++i) click(0.2, "UpgradePet", kMarkFeed);
        click(0.2, equip, kMarkEquip);
    };
    for (const Round& r : kRounds) {
        feedAndEquip(r.leftKind, r.leftFeedings, "ButtonEquipPetLeft");
        feedAndEquip(r.rightKind, r.rightFeedings, "ButtonEquipPetRight");
        const std::string twin = std::to_string(r.twinKind);
        click(0.3, "PetButton" + twin);
        click(0.2, "ButtonShowPanelEvolvePet");
        click(0.5, "PetPicture" + twin);  // the partner
        click(0.5, "ButtonEvolve", kMarkEvolve);
        click(3.3, "ButtonExitPetEvolveAnm");
        click(0.3, "PetButton" + std::to_string(r.soldKind));
        click(0.2, "ButtonShowPanelSellPet");
        click(0.2, "ButtonYesSellPet", kMarkSell);
    }
    lastAt = t;
    return s.str();
}

int markers(const std::string& output, const char* marker) { return countLines(output, markerLine(marker)); }

// The (left kind, right kind) after each equip of the script, 0 for an empty side.
std::vector<std::pair<int, int>> sidesAfterEquips() {
    std::vector<std::pair<int, int>> sides{{0, 0}};
    for (const Round& r : kRounds) {
        sides.push_back({r.leftKind, sides.back().second});
        sides.push_back({r.leftKind, r.rightKind});
    }
    return sides;
}

// What the saved progress holds, read against the planted collection.
struct Reading {
    int feedings = 0, equips = -1, evolutions = 0, sales = 0;  // saved
    int count = 0;
    std::string problems;
};

Reading readProgress(const engine::KeyValueStore& store) {
    Reading out;
    std::ostringstream problems;
    const auto doc = nlohmann::json::parse(store.getString(GameData::STORAGE_DATA, ""), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("listPets") || !doc["listPets"].is_array()) {
        out.problems = "\"storageData\" is no pet document: " + store.getString(GameData::STORAGE_DATA, "");
        return out;
    }
    const std::vector<PlantedPet> planted = plantedPets();
    const int plantedCount = static_cast<int>(planted.size());
    out.count = doc.value("count", -1);
    if (out.count < plantedCount) problems << "count " << out.count << " below the planted " << plantedCount << "; ";

    struct Owned {
        int kind, level;
    };
    std::map<int, Owned> owned;  // by id
    std::map<int, int> evolvedOfKind;  // first form -> evolved pets added
    int64_t food = kPlantedFood;
    for (const auto& pet : doc["listPets"]) {
        const int id = pet.value("id", 0), kind = pet.value("upgradePet", 0), level = pet.value("level", 0);
        if (owned.count(id)) problems << "id " << id << " twice; ";
        if (id < 1 || id > out.count) problems << "id " << id << " outside 1.." << out.count << "; ";
        owned[id] = {kind, level};
        int from = 0;
        if (id >= 1 && id <= plantedCount) {
            const PlantedPet& p = planted[static_cast<size_t>(id - 1)];
            if (kind != p.kind) problems << "pet " << id << " of kind " << kind << ", planted as " << p.kind << "; ";
            from = p.level;
        } else if (kind > 15 && kind < 31) {
            ++evolvedOfKind[kind - 15];
            from = catalogue()[static_cast<size_t>(kind)].level;
        } else {
            problems << "pet " << id << " of kind " << kind << " was never planted nor evolved; ";
            continue;
        }
        if (level < from || level > kMaxLevel) problems << "pet " << id << " at level " << level << " from " << from << "; ";
        if (pet.value("damage", 0) != damageAt(kind, level) || pet.value("foodLevel", 0) != priceAt(kind, level))
            problems << "pet " << id << " at level " << level << " has damage " << pet.value("damage", 0)
                     << " and price " << pet.value("foodLevel", 0) << "; ";
        food -= feedingCost(kind, from, level);
        out.feedings += level - from;
    }
    int added = 0;
    for (const auto& [kind, evolved] : evolvedOfKind) added += evolved;
    if (out.count - plantedCount != added)
        problems << "count " << out.count << " for " << added << " pets added to the planted " << plantedCount << "; ";

    // The planted pets gone: two twins per evolved pet, the rest sold.
    std::map<int, int> goneOfKind;
    for (const PlantedPet& p : planted)
        if (!owned.count(p.id)) ++goneOfKind[p.kind];
    for (const PlantedPet& p : planted) {
        if (owned.count(p.id)) continue;
        if (evolvedOfKind.count(p.kind)) {
            food -= feedingCost(p.kind, p.level, kMaxLevel);
            out.feedings += kMaxLevel - p.level;
        } else {
            food += priceAt(p.kind, p.level);
            ++out.sales;
        }
    }
    for (const auto& [kind, evolved] : evolvedOfKind) {
        if (goneOfKind[kind] != 2 * evolved)
            problems << evolved << " pets evolved from kind " << kind << ", " << goneOfKind[kind] << " of it gone; ";
        out.evolutions += evolved;
    }
    const int64_t savedFood = store.getInt(GameData::MY_FOOD);
    if (savedFood != food) problems << "food " << savedFood << ", the feedings and sales leave " << food << "; ";
    if (savedFood < 0) problems << "food below nothing; ";

    // The sides: an owned pet or none, the kind and level keys naming it.
    int sideKinds[2] = {0, 0};
    const struct {
        const char *idKey, *kindKey, *levelKey;
    } sides[2] = {{"id_pet_left", GameData::PETLEFT_INDEX, GameData::PET_LEFT_LEVEL},
                  {"id_pet_right", GameData::PETRIGHT_INDEX, GameData::PET_RIGHT_LEVEL}};
    for (int side = 0; side < 2; ++side) {
        const int id = doc.value(sides[side].idKey, 0);
        const int64_t kindKey = store.getInt(sides[side].kindKey), levelKey = store.getInt(sides[side].levelKey);
        if (id == -1) {
            if (kindKey != 0 || levelKey != 0)
                problems << sides[side].kindKey << " " << kindKey << " and " << sides[side].levelKey << " " << levelKey
                         << " with no pet on the side; ";
            continue;
        }
        auto pet = owned.find(id);
        if (pet == owned.end()) {
            problems << sides[side].idKey << " " << id << " is no owned pet; ";
            continue;
        }
        sideKinds[side] = pet->second.kind;
        if (kindKey != pet->second.kind)
            problems << sides[side].kindKey << " " << kindKey << " for pet " << id << " of kind " << pet->second.kind << "; ";
        if (levelKey != pet->second.level)
            problems << sides[side].levelKey << " " << levelKey << " for pet " << id << " at level " << pet->second.level << "; ";
    }
    if (doc.value("id_pet_left", 0) != -1 && doc.value("id_pet_left", 0) == doc.value("id_pet_right", 0))
        problems << "one pet on both sides; ";
    const auto equipped = sidesAfterEquips();
    for (size_t n = 0; n < equipped.size(); ++n)
        if (equipped[n] == std::make_pair(sideKinds[0], sideKinds[1])) out.equips = static_cast<int>(n);
    if (out.equips < 0) problems << "kinds " << sideKinds[0] << " and " << sideKinds[1] << " on the sides, which no equip leaves; ";

    for (const std::string& key : store.keys())
        if (key.find(".broken-") != std::string::npos) problems << "a document was kept aside as " << key << "; ";
    out.problems = problems.str();
    return out;
}

// A third of the kills within the frame of an action or its commit (a menu frame takes tens
// of microseconds headless), a third within the frames after it, a third anywhere in the run.
KillMoment pickMoment(std::mt19937& rng, int index, int actions, std::chrono::microseconds wholeRun) {
    std::uniform_int_distribution<int> action(1, actions);
    switch (index % 3) {
        case 0:
            return {KillMoment::After::Line, action(rng),
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng))};
        case 1:
            return {KillMoment::After::Line, action(rng),
                    std::chrono::microseconds(std::uniform_int_distribution<int>(400, 25'000)(rng))};
        default:
            return {KillMoment::After::Launch, 0,
                    std::chrono::microseconds(
                        std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(wholeRun.count()))(rng))};
    }
}

bool isMarker(const std::string& line) { return line.rfind("Script: no button named KillMark.", 0) == 0; }

}  // namespace

TEST(Soak, APetActionKilledAtAnyMomentIsSavedWholeOrNotAtAll) {
    ASSERT_EQ(catalogue().size(), static_cast<size_t>(kPetCatalogueSize));
    testsupport::TempDir temp("skyguard-pet-kill");
    const std::string data = temp / "data", scriptFile = temp / "pets.txt";
    double lastClick = 0;
    std::ofstream(scriptFile) << petScript(lastClick);
    const std::string seconds = std::to_string(static_cast<int>(lastClick) + 1);
    auto gameArgs = [&](int seed) {
        return std::vector<std::string>{"--headless", "--data-dir", data,           "--script",
                                        scriptFile,   "--seconds",  seconds,        "--seed",
                                        std::to_string(seed)};
    };
    // Every launch from the same collection, written before the game starts, so a kill at
    // start-up finds it too.
    const std::string document = plantedDocument();
    auto plant = [&] {
        engine::KeyValueStore store;
        if (!store.open(engine::progressStorePath(data))) return false;
        store.setString(GameData::STORAGE_DATA, document);
        store.setInt(GameData::MY_FOOD, kPlantedFood);
        store.setInt(GameData::TUTORIAL, 3);
        for (const char* key :
             {GameData::PETLEFT_INDEX, GameData::PETRIGHT_INDEX, GameData::PET_LEFT_LEVEL, GameData::PET_RIGHT_LEVEL})
            store.setInt(key, 0);
        return store.commit();
    };
    {
        GameProcess first(SKYGUARD_BINARY, {"--headless", "--quiet", "--data-dir", data, "--frames", "1"});
        ASSERT_TRUE(first.started());
        const int status = first.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first.output();
    }

    // The whole run once, unkilled: every action lands, and the run takes this long.
    const int actionsPerRun = kFeedingsPerRun + 6 + 3 + 3;
    std::chrono::microseconds wholeRun{};
    {
        ASSERT_TRUE(plant());
        GameProcess game(SKYGUARD_BINARY, gameArgs(1));
        ASSERT_TRUE(game.started());
        const int status = game.wait();
        wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(GameProcess::Clock::now() - game.startedAt());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
        const std::string& log = game.output();
        EXPECT_EQ(countLines(log, markerLine(kMarkFeed)), kFeedingsPerRun);
        EXPECT_EQ(countLines(log, markerLine(kMarkEquip)) + countLines(log, markerLine(kMarkEvolve)) +
                      countLines(log, markerLine(kMarkSell)),
                  6 + 3 + 3);
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("Script: no button") != std::string::npos) {
                EXPECT_TRUE(isMarker(line)) << line;
            }
        EXPECT_EQ(log.find("Nothing evolved"), std::string::npos) << log;
        EXPECT_EQ(log.find("No pet was"), std::string::npos) << log;
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        const Reading reading = readProgress(store);
        ASSERT_EQ(reading.problems, "");
        EXPECT_EQ(reading.feedings, kFeedingsPerRun);
        EXPECT_EQ(reading.equips, 6);
        EXPECT_EQ(reading.evolutions, 3);
        EXPECT_EQ(reading.sales, 3);
        ASSERT_FALSE(testing::Test::HasFailure()) << log;
    }

    std::mt19937 rng(20261225);
    int killedMidAction = 0, killedBeforeTheEnd = 0;
    for (int i = 0; i < kKills && !testing::Test::HasFailure(); ++i) {
        const KillMoment moment = pickMoment(rng, i, actionsPerRun, wholeRun);
        SCOPED_TRACE("kill " + std::to_string(i) + ", " + moment.describe("action"));
        ASSERT_TRUE(plant());
        GameProcess game(SKYGUARD_BINARY, gameArgs(i + 2));
        ASSERT_TRUE(game.started());
        testsupport::killAt(game, moment, isMarker);
        const int status = game.wait();
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status << "\n" << game.output();
        killedBeforeTheEnd += killed;

        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        ASSERT_FALSE(store.recoveredFrom()) << "the kill damaged the file";
        const Reading reading = readProgress(store);
        EXPECT_EQ(reading.problems, "");
        // Nothing saved ahead of its marker; of the marked actions only the frame in progress lost.
        const int feeds = markers(game.output(), kMarkFeed), equips = markers(game.output(), kMarkEquip),
                  evolves = markers(game.output(), kMarkEvolve), sells = markers(game.output(), kMarkSell);
        EXPECT_LE(reading.feedings, feeds);
        EXPECT_LE(reading.equips, equips);
        EXPECT_LE(reading.evolutions, evolves);
        EXPECT_LE(reading.sales, sells);
        const int lost = (feeds - reading.feedings) + (equips - reading.equips) + (evolves - reading.evolutions) +
                         (sells - reading.sales);
        EXPECT_LE(lost, 1) << feeds << " feedings, " << equips << " equips, " << evolves << " evolutions, " << sells
                           << " sales marked";
        killedMidAction += lost == 1;
    }
    // How many kills fell between an action taken in memory and its commit.
    testing::Test::RecordProperty("kills_mid_action", killedMidAction);
    testing::Test::RecordProperty("kills_before_the_end", killedBeforeTheEnd);
}
