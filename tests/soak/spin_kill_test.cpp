// A lucky spin is one transaction with its price: whenever the game dies, the saved progress
// holds every spin either whole (10 diamonds taken and the prize paid) or not at all. The real
// binary spins the wheel through its buttons, as a player does, and is killed with SIGKILL at
// a spread of moments (seeded): right after a prize's log line, within the frames that commit
// it, and anywhere from start-up on, most of them mid-spin. Each killed run continues the
// same saved progress, so every check covers the spins before it too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "menus/lucky_spin.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "progress/game_data.h"
#include "support/game_process.h"
#include "support/kill_moments.h"
#include "support/temp_dir.h"

using testsupport::GameProcess;
using testsupport::KillMoment;

namespace {

constexpr int32_t kSeedDiamonds = 1'000'000;
constexpr int kSpinsPerRun = 4;
constexpr int kKills = 15;

// The three balances.
struct Purse {
    int64_t money = 0, food = 0, diamonds = 0;
    bool operator==(const Purse&) const = default;
    std::string text() const {
        std::ostringstream s;
        s << money << " money, " << food << " food, " << diamonds << " diamonds";
        return s.str();
    }
};

Purse read(const engine::KeyValueStore& store) {
    return {store.getInt(GameData::MY_MONEY), store.getInt(GameData::MY_FOOD), store.getInt(GameData::MY_DIAMOND)};
}

// The prize of a log line, if it is one.
const LuckySpin::Prize* prizeOf(const std::string& line) {
    for (const LuckySpin::Prize& p : LuckySpin::prizeTable())
        if (line == p.logText) return &p;
    return nullptr;
}

// A spin as it is saved: the price and the prize together.
Purse afterSpin(Purse purse, const LuckySpin::Prize& prize) {
    purse.diamonds -= LuckySpin::kSpinPrice;
    switch (prize.currency) {
        case LuckySpin::Currency::Money: purse.money += prize.amount; break;
        case LuckySpin::Currency::Food: purse.food += prize.amount; break;
        case LuckySpin::Currency::Diamond: purse.diamonds += prize.amount; break;
    }
    return purse;
}

// From the start screen to the wheel, then each spin and its pop-up closed once the longest
// spin is surely over.
std::string spinScript(double& lastAt) {
    std::ostringstream s;
    double t = 4.2;
    s << "0.5 click ButtonStart\n" << t << " click ButtonOpenLuckySpin\n";
    for (int n = 0; n < kSpinsPerRun; ++n) {
        s << (t += 0.6) << " click ButtonIsSpinning\n";
        s << (t += 8.4) << " click CloseRewardPopUp\n";
    }
    lastAt = t;
    return s.str();
}

std::vector<const LuckySpin::Prize*> prizesIn(const std::string& output) {
    std::vector<const LuckySpin::Prize*> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (const LuckySpin::Prize* p = prizeOf(line)) out.push_back(p);
    return out;
}

}  // namespace

TEST(Soak, ALuckySpinKilledAtAnyMomentIsSavedWithItsPriceOrNotAtAll) {
    testsupport::TempDir temp("skyguard-spin-kill");
    const std::string data = temp / "data", scriptFile = temp / "spin.txt";
    double lastClick = 0;
    std::ofstream(scriptFile) << spinScript(lastClick);
    const std::string seconds = std::to_string(static_cast<int>(lastClick) + 1);
    auto gameArgs = [&](int seed) {
        return std::vector<std::string>{"--headless", "--data-dir", data, "--script", scriptFile, "--seconds", seconds, "--seed", std::to_string(seed)};
    };

    {
        GameProcess first(SKYGUARD_BINARY, {"--headless", "--quiet", "--data-dir", data, "--frames", "1"});
        ASSERT_TRUE(first.started());
        const int status = first.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first.output();
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        store.setInt(GameData::MY_MONEY, 0);
        store.setInt(GameData::MY_FOOD, 0);
        store.setInt(GameData::MY_DIAMOND, kSeedDiamonds);
        store.setInt(GameData::TUTORIAL, 3);
        ASSERT_TRUE(store.commit());
    }
    Purse saved{0, 0, kSeedDiamonds};

    // Once unkilled: every spin pays, and the run takes this long.
    std::chrono::microseconds wholeRun{};
    {
        GameProcess game(SKYGUARD_BINARY, gameArgs(1));
        ASSERT_TRUE(game.started());
        const int status = game.wait();
        wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(GameProcess::Clock::now() - game.startedAt());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
        ASSERT_EQ(game.output().find("Script: no button"), std::string::npos) << game.output();
        const auto prizes = prizesIn(game.output());
        ASSERT_EQ(prizes.size(), static_cast<size_t>(kSpinsPerRun)) << game.output();
        for (const LuckySpin::Prize* p : prizes) saved = afterSpin(saved, *p);
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        ASSERT_EQ(read(store), saved) << "the saved balances are " << read(store).text() << ", the spins paid " << saved.text();
    }

    std::mt19937 rng(20261225);
    int killedBeforeTheEnd = 0, killedWithAPrizeUnsaved = 0;
    for (int i = 0; i < kKills && !testing::Test::HasFailure(); ++i) {
        KillMoment moment;
        if (i % 3 == 0)
            moment = {KillMoment::After::Line, std::uniform_int_distribution<int>(1, kSpinsPerRun)(rng),
                      std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng))};
        else
            moment = {KillMoment::After::Launch, 0,
                      std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(wholeRun.count()))(rng))};
        SCOPED_TRACE("kill " + std::to_string(i) + ", " + moment.describe("prize"));
        GameProcess game(SKYGUARD_BINARY, gameArgs(i + 2));
        ASSERT_TRUE(game.started());
        testsupport::killAt(game, moment, [](const std::string& line) { return prizeOf(line) != nullptr; });
        const int status = game.wait();
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status << "\n" << game.output();
        killedBeforeTheEnd += killed;

        // Every spin whose frame ended is kept whole; only the frame in progress may be lost,
        // and then with its price.
        const auto prizes = prizesIn(game.output());
        Purse all = saved, allButLast = saved;
        for (size_t k = 0; k < prizes.size(); ++k) {
            if (k + 1 < prizes.size()) allButLast = afterSpin(allButLast, *prizes[k]);
            all = afterSpin(all, *prizes[k]);
        }
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        ASSERT_FALSE(store.recoveredFrom()) << "the kill damaged the file";
        const Purse now = read(store);
        const bool whole = now == all, lastLost = !prizes.empty() && now == allButLast;
        EXPECT_TRUE(whole || lastLost) << "saved " << now.text() << "; with every prize " << all.text()
                                       << "; without the last " << allButLast.text();
        killedWithAPrizeUnsaved += !whole && lastLost;
        saved = now;
    }
    testing::Test::RecordProperty("kills_before_the_end", killedBeforeTheEnd);
    testing::Test::RecordProperty("kills_with_a_prize_unsaved", killedWithAPrizeUnsaved);
}
