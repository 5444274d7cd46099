// A currency exchange is one transaction: whenever the game dies, the saved progress holds
// each exchange's price and goods together, or neither. The real binary trades through the
// shop's buttons, as a player does, alternating 300 diamonds for 1000 food and 1000 coins for
// 500 food, and is killed with SIGKILL at a spread of moments (seeded): within the frame of an
// exchange, a little after it, anywhere from start-up on. Each killed run goes on from the
// progress the last one left, so every check covers all the exchanges before it too:
//  - the diamonds spent are a whole number of 300s, the coins spent of 1000s, and the food
//    gained is exactly what those exchanges pay (a price saved without its goods shows here);
//  - of the exchanges whose marker the log shows, at most one (the frame in progress) is lost.
// The script writes a marker line in each exchange's frame: a click on a button no screen has,
// which the log names, just before the exchange's own click.
//
// About 25 s in a release build: a launch is some 0.6 s of start-up, the exchanges far less. A
// commit of the price on its own, before the goods, fails it within some twenty kills.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "progress/game_data.h"
#include "support/game_process.h"
#include "support/kill_moments.h"
#include "support/temp_dir.h"

using testsupport::countLines;
using testsupport::GameProcess;
using testsupport::KillMoment;

namespace {

constexpr int32_t kSeedMoney = 100'000'000;
constexpr int32_t kSeedDiamonds = 1'000'000;
constexpr int32_t kSeedFood = 0;
constexpr int kExchangesPerRun = 40;  // half of each kind
constexpr int kKills = 30;
const char* const kMarkLine = "Script: no button named KillMark.Exchange to click";

// From the start screen to the shop, then one exchange every three frames.
std::string exchangeScript(double& lastAt) {
    std::ostringstream s;
    double t = 4.0;  // the main menu has faded in
    s << "0.5 click ButtonStart\n" << t << " click ButtonShopRight\n";
    for (int i = 0; i < kExchangesPerRun; ++i) {
        t += 0.05;
        s << t << " click KillMark.Exchange\n";
        s << t << " click " << (i % 2 == 0 ? "ButtonBuyFoodByDiamond" : "ButtonBuyFoodByMoney") << "\n";
    }
    lastAt = t;
    return s.str();
}

struct Ledger {
    int exchanges = 0;
    std::string problems;
};

Ledger readLedger(const engine::KeyValueStore& store) {
    Ledger out;
    std::ostringstream problems;
    const int64_t diamondsSpent = int64_t{kSeedDiamonds} - store.getInt(GameData::MY_DIAMOND);
    const int64_t moneySpent = int64_t{kSeedMoney} - store.getInt(GameData::MY_MONEY);
    const int64_t foodGained = int64_t{store.getInt(GameData::MY_FOOD)} - kSeedFood;
    if (diamondsSpent < 0 || diamondsSpent % 300 != 0) problems << diamondsSpent << " diamonds spent is no number of exchanges; ";
    if (moneySpent < 0 || moneySpent % 1000 != 0) problems << moneySpent << " coins spent is no number of exchanges; ";
    const int64_t foodPaid = diamondsSpent / 300 * 1000 + moneySpent / 1000 * 500;
    if (foodGained != foodPaid)
        problems << "food gained " << foodGained << ", the exchanges (" << diamondsSpent << " diamonds, " << moneySpent
                 << " coins) pay " << foodPaid << "; ";
    out.exchanges = static_cast<int>(diamondsSpent / 300 + moneySpent / 1000);
    out.problems = problems.str();
    return out;
}

// Half the kills within the few frames that take a price and commit it (a menu frame takes
// tens of microseconds headless), a quarter a little after, a quarter anywhere in the run.
KillMoment pickMoment(std::mt19937& rng, int index, std::chrono::microseconds wholeRun) {
    std::uniform_int_distribution<int> exchange(1, kExchangesPerRun);
    auto micros = [&](int from, int to) { return std::chrono::microseconds(std::uniform_int_distribution<int>(from, to)(rng)); };
    switch (index % 4) {
        case 0:
        case 1:
            return {KillMoment::After::Line, exchange(rng), micros(0, 150)};
        case 2:
            return {KillMoment::After::Line, exchange(rng), micros(150, 10'000)};
        default:
            return {KillMoment::After::Launch, 0,
                    std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(wholeRun.count()))(rng))};
    }
}

}  // namespace

TEST(Soak, AnExchangeKilledAtAnyMomentIsSavedWholeOrNotAtAll) {
    testsupport::TempDir temp("skyguard-exchange-kill");
    const std::string data = temp / "data", scriptFile = temp / "exchange.txt";
    double lastClick = 0;
    std::ofstream(scriptFile) << exchangeScript(lastClick);
    const std::string seconds = std::to_string(static_cast<int>(lastClick) + 1);
    auto gameArgs = [&](int seed) {
        return std::vector<std::string>{"--headless", "--data-dir", data, "--script", scriptFile, "--seconds", seconds, "--seed",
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
        store.setInt(GameData::MY_FOOD, kSeedFood);
        store.setInt(GameData::TUTORIAL, 3);
        ASSERT_TRUE(store.commit());
    }

    // The whole run once, unkilled: every exchange lands, and the run takes this long.
    int before = 0;
    std::chrono::microseconds wholeRun{};
    {
        GameProcess game(SKYGUARD_BINARY, gameArgs(1));
        ASSERT_TRUE(game.started());
        const int status = game.wait();
        wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(GameProcess::Clock::now() - game.startedAt());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
        ASSERT_EQ(countLines(game.output(), kMarkLine), kExchangesPerRun) << game.output();
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        const Ledger ledger = readLedger(store);
        ASSERT_EQ(ledger.problems, "");
        ASSERT_EQ(ledger.exchanges, kExchangesPerRun);
        EXPECT_EQ(store.getInt(GameData::MY_DIAMOND), kSeedDiamonds - 300 * kExchangesPerRun / 2);
        before = ledger.exchanges;
    }

    std::mt19937 rng(20261225);
    int killedMidExchange = 0;
    for (int i = 0; i < kKills && !testing::Test::HasFailure(); ++i) {
        const KillMoment moment = pickMoment(rng, i, wholeRun);
        SCOPED_TRACE("kill " + std::to_string(i) + ", " + moment.describe("exchange"));
        GameProcess game(SKYGUARD_BINARY, gameArgs(i + 2));
        ASSERT_TRUE(game.started());
        testsupport::killAt(game, moment, [](const std::string& line) { return line == kMarkLine; });
        const int status = game.wait();
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status << "\n" << game.output();
        const int marked = countLines(game.output(), kMarkLine);

        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(data)));
        ASSERT_FALSE(store.recoveredFrom()) << "the kill damaged the file";
        const Ledger ledger = readLedger(store);
        EXPECT_EQ(ledger.problems, "");
        // Every exchange whose frame ended is kept; only the frame in progress may be lost.
        ASSERT_GE(ledger.exchanges, before);
        const int added = ledger.exchanges - before;
        EXPECT_LE(added, marked);
        EXPECT_GE(added + 1, marked);
        killedMidExchange += marked > 0 && added + 1 == marked;
        before = ledger.exchanges;
    }
    testing::Test::RecordProperty("kills_mid_exchange", killedMidExchange);
    testing::Test::RecordProperty("exchanges_saved", before);
}
