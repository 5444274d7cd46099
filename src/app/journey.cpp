#include "app/journey.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "app/journey_heroes.h"
#include "app/journey_tap.h"
#include "app/run_figures.h"
#include "app/world_setup.h"
#include "collection/buy_eggs.h"
#include "heroes/scroll_view.h"
#include "platform/store_system.h"
#include "progress/progress_keys.h"
#include "progress/saturating.h"
#include "run/game_controll.h"
#include "services/service_overlay.h"
#include "weapons/weapon_tuning.h"

namespace app {

namespace {

constexpr int kFinger = 0;
constexpr int kMostPets = 6;
// Past six pets, eggs go on while no two pets are of one kind: without a pair nothing evolves.
constexpr int kMostPetsWithoutAPair = 12;
constexpr int kMostVisitsWithoutPlay = 3;
constexpr double kQuick = 0.6;  // patience for a button that is often not there
constexpr double kWarningRead = 0.8;  // seconds a warning is read before it is closed
constexpr int kTopPetLevel = 10;
constexpr int32_t kFeedingStep = 50;  // each feeding's price is this more than the one before
constexpr int kFirstFinalKind = 31;  // kinds 31..45 are final forms
constexpr int kMostEvolvesAVisit = 3;
constexpr int32_t kFoodExchangePrice = 1000;         // coins for 500 food, the shop's rate
constexpr int32_t kCoinsKeptForFoodExchange = 1500;  // about the gun's next upgrade
const char* const kCurrencyKeys[3] = {progress::keys::MyMoney.name, progress::keys::MyFood.name,
                                      progress::keys::MyDiamond.name};
const char* const kWarningClose = "ExitWarningUI";
const char* const kLessonDone = "ButtonTutorialDone";
// Marks in the plan, not buttons: the egg, then the care of the pets owned by then.
const char* const kPetSteps = "@eggs";
const char* const kCareSteps = "@care";
// The heroes screen, planned when reached: the videos' coins are in by then.
const char* const kHeroSteps = "@heroes";

const engine::KeyValueStore* storeOf(engine::World& world) {
    auto* s = world.system<engine::StoreSystem>();
    return s ? &s->store() : nullptr;
}

int chosenHero(const engine::KeyValueStore& store) {
    return std::clamp(store.getInt(progress::keys::IndexSelected.name, 0), 0, 8) + 1;
}

bool heroOwned(const engine::KeyValueStore& store, int hero) {
    return hero == 1 || store.getInt(progress::keys::UnlockCharacter[static_cast<size_t>(hero - 2)].name, 0) > 0;
}

constexpr size_t kRunsForStages = 5;  // the bot's last runs, for how far a run goes

int gunLevelOf(const engine::KeyValueStore& store, int hero) {
    return store.getInt(progress::keys::HeroSkill[static_cast<size_t>(hero - 1)].name, 0);
}

struct PetSeen {
    int kind = 0, level = 0, id = 0, foodLevel = 0;  // foodLevel: the price of its next feeding
};

// The saved collection; a damaged document reads as no pets (the game repairs it itself).
std::vector<PetSeen> petsOf(const engine::KeyValueStore& store, int* left, int* right) {
    std::vector<PetSeen> pets;
    const auto doc = nlohmann::json::parse(store.getString(progress::keys::StorageData.name, ""), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return pets;
    if (left) *left = doc.value("id_pet_left", -1);
    if (right) *right = doc.value("id_pet_right", -1);
    if (!doc.contains("listPets") || !doc["listPets"].is_array()) return pets;
    for (const auto& p : doc["listPets"]) {
        if (!p.is_object()) continue;
        pets.push_back({p.value("upgradePet", 0), p.value("level", 0), p.value("id", 0), p.value("foodLevel", 0)});
    }
    return pets;
}

int formOf(int kind) { return kind <= 0 ? 0 : 1 + (kind - 1) / 15; }
// Strength for choosing the two to equip: form first, then level.
int strengthOf(const PetSeen& p) { return formOf(p.kind) * 100 + p.level; }

// The pets of one kind nearest an evolution (form, then levels): food goes to them first.
std::vector<PetSeen> pairToRaise(const std::vector<PetSeen>& pets) {
    std::map<int, std::vector<PetSeen>> byKind;
    for (const PetSeen& p : pets) byKind[p.kind].push_back(p);
    std::vector<PetSeen> best;
    int bestScore = -1;
    for (auto& [kind, ofKind] : byKind) {
        if (ofKind.size() < 2 || kind >= kFirstFinalKind) continue;
        std::stable_sort(ofKind.begin(), ofKind.end(), [](const PetSeen& a, const PetSeen& b) { return a.level > b.level; });
        const int score = formOf(kind) * 100 + ofKind[0].level + ofKind[1].level;
        if (score > bestScore) {
            bestScore = score;
            best = ofKind;
        }
    }
    return best;
}

// Food the pair still needs for one feeding each (those below the top level).
int32_t foodWantedBy(const std::vector<PetSeen>& pair) {
    int32_t wanted = 0;
    for (size_t i = 0; i < pair.size() && i < 2; ++i)
        if (pair[i].level < kTopPetLevel) wanted += pair[i].foodLevel;
    return wanted;
}

}  // namespace

Journey::Journey(uint64_t seed, std::string botSkill) : random_(seed ^ 0x6a0b2e7full), botSkill_(std::move(botSkill)) {
    current_.botSkill = botSkill_;
}

Amounts Journey::totalEarned() const {
    Amounts sum{};
    for (const ReportRow& r : rows())
        for (int i = 0; i < 3; ++i) sum[static_cast<size_t>(i)] += r.earned[static_cast<size_t>(i)];
    return sum;
}

Amounts Journey::totalSpent() const {
    Amounts sum{};
    for (const ReportRow& r : rows())
        for (int i = 0; i < 3; ++i) sum[static_cast<size_t>(i)] += r.spent[static_cast<size_t>(i)];
    return sum;
}

std::vector<ReportRow> Journey::rows() const {
    std::vector<ReportRow> all = rows_;
    all.push_back(current_);
    if (world_) {
        fillCollection(*world_, all.back());
        all.back().playedSeconds = world_->time().realTime;
        // A run the journey's end cuts short counts what it has banked so far.
        if (world_->sceneName() == "GamePlay") {
            all.back().earned[kCoins] += runCoins_;
            all.back().kills = runKills_;
        }
    }
    return all;
}

void Journey::watchBalances(engine::World& world) {
    const engine::KeyValueStore* store = storeOf(world);
    if (!store) return;
    Amounts now{};
    for (size_t i = 0; i < 3; ++i) now[i] = store->getInt(kCurrencyKeys[i], 0);
    if (!balancesSeen_) {
        balancesSeen_ = true;
        start_ = last_ = now;
        return;
    }
    const bool inRun = world.sceneName() == "GamePlay";
    for (size_t i = 0; i < 3; ++i) {
        const int64_t change = now[i] - last_[i];
        if (change < 0) current_.spent[i] -= change;
        // A run's coins are counted from its tally at the results; what it saves is kept aside.
        else if (change > 0 && inRun && i == kCoins) coinsSavedByRuns_ += change;
        else if (change > 0) {
            current_.earned[i] += change;
            if (i == kCoins && paidByVideo_) current_.coinsFromVideos += change;
        }
    }
    last_ = now;
    current_.balance = now;
}

bool Journey::tap(engine::World& world, const std::string& name, int nth) {
    const auto at = tapPointOf(world, name, nth);
    if (!at) return false;
    tapAt(world, *at, name);
    // The spin pays when the wheel stops, a video when it has played: until the next tap.
    paidByVideo_ = name.rfind("YesVideoReward", 0) == 0;
    return true;
}

void Journey::tapAt(engine::World& world, engine::Vec2 at, const std::string& what) {
    world.input().touchDown(kFinger, at);
    fingerDown_ = true;
    fingerAt_ = at;
    lastTapAt_ = world.time().realTime;
    ++taps_;
    char at_[32];
    std::snprintf(at_, sizeof at_, " at %.1f s", world.time().realTime);
    world.log().write("Journey: tap " + what + at_);
}

const WeaponTuning& Journey::weapons() const {
    if (!weapons_) weapons_ = std::make_shared<WeaponTuning>(loadWeaponTuning(dataFile("weapons.json")).tuning);
    return *weapons_;
}

void Journey::fillCollection(engine::World& world, ReportRow& row) const {
    const engine::KeyValueStore* store = storeOf(world);
    if (!store) return;
    const auto pets = petsOf(*store, nullptr, nullptr);
    row.pets = static_cast<int>(pets.size());
    row.bestForm = row.bestPetLevel = 0;
    for (const PetSeen& p : pets) {
        if (formOf(p.kind) > row.bestForm || (formOf(p.kind) == row.bestForm && p.level > row.bestPetLevel)) {
            row.bestForm = formOf(p.kind);
            row.bestPetLevel = p.level;
        }
    }
    row.hero = chosenHero(*store);
    row.gunLevels.clear();
    for (int h = 1; h <= 9; ++h) {
        if (!heroOwned(*store, h)) continue;
        const int level = store->getInt(progress::keys::HeroSkill[static_cast<size_t>(h - 1)].name, 0);
        if (!row.gunLevels.empty()) row.gunLevels += ' ';
        row.gunLevels += std::to_string(h) + ":" + std::to_string(level);
        if (h == row.hero) row.heroGunLevel = level;
    }
    row.heroFire = static_cast<int>(fireAt(weapons(), row.hero, row.heroGunLevel) + 0.5f);  // its opening fire
}

void Journey::closeRow(engine::World& world) {
    fillCollection(world, current_);
    current_.playedSeconds = world.time().realTime;
    rows_.push_back(current_);
    ReportRow next;
    next.run = current_.run + 1;
    next.botSkill = botSkill_;
    next.balance = current_.balance;
    current_ = next;
}

void Journey::watchRun(engine::World& world) {
    // The run's tally as last seen: it may still grow on the results panel.
    if (const GameControll* run = GameControll::instance) {
        runCoins_ = progress::saturatingAdd(run->money, run->giftBoxMoney());
        runKills_ = run->countEnemyKill;
        const double now = world.time().realTime;
        if (runStartedAt_ < 0) runStartedAt_ = now;
        if (!run->isCOuntGift) runSeconds_ = now - runStartedAt_;  // stops when the results open
    }
}

void Journey::closeRun() {
    current_.kills = runKills_;
    current_.levelReached = runLevel_;
    current_.runSeconds = runSeconds_;
    runStartedAt_ = -1;
    runSeconds_ = 0;
    current_.earned[kCoins] += runCoins_;
    coinsTalliedByRuns_ += runCoins_;
    lastRunCoins_ = runCoins_;
    runCoins_ = runKills_ = runLevel_ = 0;
}

void Journey::pressResults(engine::World& world) {
    // The results' way back to the menu.
    if (!tapPointOf(world, "ButtonMenu")) return;
    if (auto* figures = world.system<RunFigures>()) {
        const auto report = figures->report(world);
        // The stage the run ended on, as its banner showed it (the level record is drawn at random).
        if (report.is_object()) runLevel_ = report.value("stage", 0);
    }
    tap(world, "ButtonMenu");
    waitUntil_ = world.time().realTime + 2.0;
    lastAfter_ = 2.0;
}

void Journey::planVisit(engine::World& world) {
    const engine::KeyValueStore* store = storeOf(world);
    if (!store) return;
    auto add = [this](const std::string& name, double after, double patience = kQuick) { plan_.push_back({name, 0, after, patience}); };
    const int32_t food = store->getInt(progress::keys::MyFood.name, 0);
    const int32_t coins = store->getInt(progress::keys::MyMoney.name, 0);

    add("ButtonStart", 4.5);
    // The free spin, then the shop's videos.
    add("ButtonOpenLuckySpin", 1.2);
    // A step's wait starts again when an advert it brought up ends: the spin turns after its video.
    add("YesVideoRewardLuckySpin", 9.0);
    add("CloseRewardPopUp", 1.0);
    add("ButtonCloseLuckySpin", 1.0);
    add("ButtonShopRight", 1.2);
    add("ButtonOpenVideoRewwardTab", 1.0);
    for (const char* video : {"YesVideoRewardMoney", "YesVideoRewardFood", "YesVideoRewardDiamond"})
        add(video, 1.5);
    // Coins for food, once a visit, when the pair being raised cannot be fed, no hero is saved
    // for, and a gun upgrade's worth of coins stays.
    if (const int32_t wanted = foodWantedBy(pairToRaise(petsOf(*store, nullptr, nullptr)));
        wanted > food && !savingForAHero(heroesSeen(*store)) && coins >= kCoinsKeptForFoodExchange + kFoodExchangePrice) {
        add("ButtonOpenShopTab", 1.0);
        add("ButtonBuyFoodByMoney", 1.0);
        add(kWarningClose, 0.8);
    }
    add("ButtonExitShop", 1.2);
    add(kHeroSteps, 0, 0);
    add("ButtonExitCharacterShop", 1.5);
    // The egg video hatches its egg in the pet shop, so it comes last, on the way there.
    add("ButtonShopRight", 1.2);
    add("ButtonOpenVideoRewwardTab", 1.0);
    add("YesVideoRewardEgg", 4.5);  // the egg hatches after its video
    add("ExitOpenEggs", 1.0);
    add("ButtonExitShop", 1.2);
    add("ButtonPetShopLeft", 1.5);
    add(kPetSteps, 0, 0);
    add("ButtonPlay", 3.0, 6.0);
}

HeroesSeen Journey::heroesSeen(const engine::KeyValueStore& store) const {
    HeroesSeen seen;
    for (int h = 1; h <= 9; ++h) {
        seen.owned[static_cast<size_t>(h - 1)] = heroOwned(store, h);
        seen.gunLevel[static_cast<size_t>(h - 1)] = gunLevelOf(store, h);
    }
    for (size_t h = 0; h < seen.upgradePrice.size(); ++h) seen.upgradePrice[h] = store.getInt(progress::keys::EnoughMoney[h].name, 300);
    seen.chosen = chosenHero(store);
    seen.coins = store.getInt(progress::keys::MyMoney.name, 0);
    seen.diamonds = store.getInt(progress::keys::MyDiamond.name, 0);
    seen.runPay = lastRunCoins_;
    seen.stages = stagesOfItsRuns();
    return seen;
}

int Journey::stagesOfItsRuns() const {
    std::vector<int> stages;
    for (auto it = rows_.rbegin(); it != rows_.rend() && stages.size() < kRunsForStages; ++it)
        if (it->levelReached > 0) stages.push_back(it->levelReached);
    if (stages.empty()) return 1;  // no run yet: a first run's stage
    std::nth_element(stages.begin(), stages.begin() + static_cast<long>(stages.size() / 2), stages.end());
    return stages[stages.size() / 2];
}

void Journey::planHeroes(const engine::KeyValueStore& store, const std::function<void(const std::string&, double)>& add) {
    const HeroesSeen seen = heroesSeen(store);
    const HeroPlan plan = app::planHeroes(seen, weapons());
    const int nextForCoins = plan.buyForCoins, nextForDiamonds = plan.buyForDiamonds, raised = plan.raised, flown = plan.flown;
    const int upgrades = plan.upgrades;
    // The pager opens on the chosen hero's page: back to the first page (its left arrow
    // hides there), then right to the last page that holds something to do. Heroes 6 to 9
    // sit in the row below, under every page.
    add("ButtonCharacterShop", 1.5);
    for (int i = 0; i < ScrollView::kLastPage; ++i) add("ScrollingLeftDown", 0.8);
    auto onPage = [](int hero) { return hero <= kUpgradableHeroes ? hero - 1 : 0; };
    int lastPage = 0;
    for (const int h : {nextForCoins, nextForDiamonds, raised, flown})
        if (h) lastPage = std::max(lastPage, onPage(h));
    for (int page = 0; page <= lastPage; ++page) {
        for (const int next : {nextForCoins, nextForDiamonds}) {
            if (!next || onPage(next) != page) continue;
            add("BuyCharacter" + std::to_string(next), 11.5);
            add("ButtonCloseUnlockCharacter", 1.0);
            add(kWarningClose, 0.8);
        }
        for (int i = 0; i < upgrades && onPage(raised) == page; ++i) {
            add("UpgradeSkillCharacter" + std::to_string(raised), 2.8);
            add("ExitUpgradeEffect", 0.8);
            add(kWarningClose, 0.8);
        }
        if (flown != seen.chosen && onPage(flown) == page) add("BuyItem.Hero" + std::to_string(flown), 1.0);
        if (page < lastPage) add("ScrollingRightDown", 1.5);
    }
    add("ButtonExitCharacterShop", 1.5);
}

std::deque<Journey::Step> Journey::planPets(engine::World& world, bool eggs) {
    std::deque<Step> steps;
    const engine::KeyValueStore* store = storeOf(world);
    if (!store) return steps;
    auto add = [&steps](const std::string& name, double after, double patience = kQuick) { steps.push_back({name, 0, after, patience}); };
    int left = -1, right = -1;
    auto pets = petsOf(*store, &left, &right);
    // Pets: an egg while there is room, the equipped pets fed, the two strongest equipped.
    // A hero saved for comes before an egg.
    const int owned = static_cast<int>(pets.size());
    const bool roomForAnEgg = owned < kMostPets || (owned < kMostPetsWithoutAPair && pairToRaise(pets).empty());
    if (eggs && roomForAnEgg && !savingForAHero(heroesSeen(*store)) &&
        store->getInt(progress::keys::MyMoney.name, 0) >= BuyEggs::kCommonMoney) {
        add("ButtonOpenShopEgg", 1.0);
        add("ButtonDetailCommonEgg", 1.0);
        add("BuyCommonEggs", 4.5);
        add("ExitOpenEggs", 1.0);
        add(kWarningClose, 0.8);
        add("ButtonCloseDetailCommonEgg", 0.8);
        add("ButtonCloseShopEgg", 1.0);
    }
    if (eggs) {
        add(kCareSteps, 0, 0);
        return steps;
    }
    std::stable_sort(pets.begin(), pets.end(), [](const PetSeen& a, const PetSeen& b) { return strengthOf(a) > strengthOf(b); });
    std::map<int, std::vector<PetSeen>> byKind;
    for (const PetSeen& p : pets) byKind[p.kind].push_back(p);
    // Two of a kind at the top level evolve (any of the pair opens the card; its twin's picture
    // is the partner), and the care is planned again for the pets as they are then.
    for (const auto& [kind, ofKind] : byKind) {
        const auto top = std::count_if(ofKind.begin(), ofKind.end(), [](const PetSeen& p) { return p.level >= kTopPetLevel; });
        if (top < 2 || kind >= kFirstFinalKind || evolvesThisVisit_ >= kMostEvolvesAVisit) continue;
        const std::string k = std::to_string(kind);
        steps.push_back({"PetButton" + k, 0, 1.0, kQuick});
        add("ButtonShowPanelEvolvePet", 1.0);
        add("PetPicture" + k, 1.0);
        add("ButtonEvolve", 4.5);
        add("ButtonExitPetEvolveAnm", 1.0);
        add("ButtonClosePetDetail", 0.8);
        add(kCareSteps, 0, 0);
        ++evolvesThisVisit_;
        return steps;
    }
    // Food goes first to the pair of one kind nearest an evolution, then to the pets that fly.
    const std::vector<PetSeen> raised = pairToRaise(pets);
    const std::vector<PetSeen>* pair = raised.empty() ? nullptr : &raised;
    int32_t food = store->getInt(progress::keys::MyFood.name, 0);
    auto feed = [&](const PetSeen& pet, int nth) {
        // As many feedings as the food covers, each 50 dearer than the one before.
        int feedings = 0;
        for (int32_t price = pet.foodLevel; feedings < 3 && pet.level + feedings < kTopPetLevel && price <= food; price += kFeedingStep, ++feedings)
            food -= price;
        if (feedings == 0) return;
        steps.push_back({"PetButton" + std::to_string(pet.kind), nth, 1.0, kQuick});
        for (int i = 0; i < feedings; ++i) add("UpgradePet", 0.8);
        add(kWarningClose, 0.8);
        add("ButtonClosePetDetail", 0.8);
    };
    if (pair) {
        // The pets of a kind show in the nest in the stored order: the nth button is the nth of them.
        std::vector<PetSeen> ofKind;
        for (const PetSeen& p : petsOf(*store, nullptr, nullptr))
            if (p.kind == pair->front().kind) ofKind.push_back(p);
        for (int nth = 0; nth < static_cast<int>(ofKind.size()); ++nth) feed(ofKind[static_cast<size_t>(nth)], nth);
    }
    for (const PetSeen& p : pets) {
        if (p.id != left && p.id != right) continue;
        if (pair && p.kind == pair->front().kind) continue;  // fed with its pair
        feed(p, 0);
    }
    const char* sides[2] = {"ButtonEquipPetLeft", "ButtonEquipPetRight"};
    for (size_t i = 0; i < pets.size() && i < 2; ++i) {
        if (pets[i].id == (i == 0 ? left : right)) continue;
        add("PetButton" + std::to_string(pets[i].kind), 1.0);
        add(sides[i], 1.0);
        add("ButtonClosePetDetail", 0.8);
    }
    add("ButtonExitPetShopLeft", 1.5);
    return steps;
}

void Journey::beginFrame(engine::World& world) {
    world_ = &world;
    engine::Input& input = world.input();
    watchBalances(world);
    if (world.sceneName() == "GamePlay") watchRun(world);
    const double now = world.time().realTime;
    if (fingerDown_) {
        input.touchUp(kFinger, fingerAt_);
        fingerDown_ = false;
        return;
    }
    const std::string scene = world.sceneName();
    if (scene != lastScene_) {
        if (scene == "Menu" && lastScene_ == "GamePlay") {
            plan_.clear();
            closeRun();
        }
        lastScene_ = scene;
        stepSince_ = -1;
    }
    // An advert or the leaderboard covers the game: a player waits for it, then as long
    // after it as the step that brought it up.
    if (ServiceOverlay::instance && ServiceOverlay::instance->holding()) {
        stepSince_ = -1;
        waitUntil_ = std::max(waitUntil_, now + lastAfter_);
        return;
    }
    // A warning (not affordable) cuts the wait short: a player closes it and goes on.
    if (now < waitUntil_ && !(scene == "Menu" && now - lastTapAt_ > kWarningRead && tapPointOf(world, kWarningClose))) return;
    if (scene == "GamePlay") {
        pressResults(world);
        return;
    }
    if (scene != "Menu") return;
    // The lesson's end, and the lesson itself: a new player taps where the hand points.
    if (tap(world, kLessonDone)) {
        waitUntil_ = now + 1.0;
        return;
    }
    if (const engine::KeyValueStore* store = storeOf(world); store && store->getInt(progress::keys::Tutorial.name, 3) < 3) {
        plan_.clear();
        if (tap(world, "ButtonStart")) {
            waitUntil_ = now + 4.5;
        } else if (tap(world, "ExitOpenEggs")) {  // the hatched pet, which no hand points at
            waitUntil_ = now + 1.0;
        } else if (const auto at = lessonTapPoint(world)) {
            tapAt(world, *at, "the lesson's hand");
            waitUntil_ = now + 1.2;
        }
        return;
    }
    if (plan_.empty()) {
        // A visit that never reached Play: something (a lesson's pointing hand, a panel) holds
        // the menu. Three in a row and the journey stops, saying so, rather than idle for hours.
        if (visitsPlanned_ > 0 && !playedThisVisit_ && ++visitsWithoutPlay_ >= kMostVisitsWithoutPlay) {
            world.quitWithError("the player bot found no way to Play in " + std::to_string(visitsWithoutPlay_) +
                                " menu visits in a row (a panel it has no button for holds the menu)");
            return;
        }
        if (playedThisVisit_) visitsWithoutPlay_ = 0;
        playedThisVisit_ = false;
        ++visitsPlanned_;
        evolvesThisVisit_ = 0;
        planVisit(world);
        return;
    }
    // A warning covers every other button: it goes first.
    if (tap(world, kWarningClose)) {
        waitUntil_ = now + 0.8;
        return;
    }
    if (plan_.front().button == kHeroSteps) {
        plan_.pop_front();
        std::deque<Step> heroes;
        if (const engine::KeyValueStore* store = storeOf(world))
            planHeroes(*store, [&heroes](const std::string& name, double after) { heroes.push_back({name, 0, after, kQuick}); });
        plan_.insert(plan_.begin(), heroes.begin(), heroes.end());
        return;
    }
    if (plan_.front().button == kPetSteps || plan_.front().button == kCareSteps) {
        const bool eggs = plan_.front().button == kPetSteps;
        plan_.pop_front();
        auto pets = planPets(world, eggs);
        plan_.insert(plan_.begin(), pets.begin(), pets.end());
        return;
    }
    Step& step = plan_.front();
    if (stepSince_ < 0) stepSince_ = now;
    if (tap(world, step.button, step.nth)) {
        if (step.button.rfind("YesVideoReward", 0) == 0 || step.button == "YesVideoRewardLuckySpin") ++current_.rewardsClaimed;
        waitUntil_ = now + step.after;
        lastAfter_ = step.after;
        // Each visit ends in Play: the row of the run before it (run 0: the first visit) closes.
        if (step.button == "ButtonPlay") {
            closeRow(world);
            playedThisVisit_ = true;
        }
    } else if (now - stepSince_ < step.patience) {
        return;
    }
    plan_.pop_front();
    stepSince_ = -1;
}

}  // namespace app
