// What the game does with stored numbers it cannot use (an edited save, a save from a broken
// build) and with sums that would leave the 32-bit range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/key_access.h"
#include "progress/progress_keys.h"
#include "support/temp_dir.h"

using namespace engine;
namespace keys = progress::keys;

namespace {

int linesMentioning(const Log& log, const std::string& word) {
    int n = 0;
    // The comparison adds 0 or 1, so a line counts once even if the word occurs in it twice. The
    // match is on any part of the line, so a key name contained in a longer one would count too.
    for (const std::string& line : log.lines()) n += line.find(word) != std::string::npos;
    return n;
}

// The key is a plain pointer to one of the objects in progress::keys and must not be null, since
// both the printer and the test name follow it.
struct StoredValue {
    const progress::ProgressKey* key;
    int32_t stored;
    int32_t read;  // what the game goes on with
};

void PrintTo(const StoredValue& v, std::ostream* out) { *out << v.key->name << " = " << v.stored; }

class StoredValueRead : public testing::TestWithParam<StoredValue> {};

}  // namespace

TEST_P(StoredValueRead, OutOfRangeReadsAsTheFirstLaunchValueAndIsSaidOnce) {
    const StoredValue& c = GetParam();
    Log log;
    log.setEcho(false);
    KeyValueStore store(&log);  // in memory: nothing here needs a file
    store.setInt(c.key->name, c.stored);
    EXPECT_EQ(progress::readInt(store, *c.key), c.read);
    // The second read must give the same value without adding a log line; the count below covers
    // both reads.
    EXPECT_EQ(progress::readInt(store, *c.key), c.read);
    const bool outOfRange = c.read != c.stored;
    EXPECT_EQ(linesMentioning(log, c.key->name), outOfRange ? 1 : 0);
    EXPECT_EQ(store.getInt(c.key->name), c.stored) << "the stored value is left as it was";
}

// An unusable number falls back to the key's first-launch value and is not moved to the nearest
// limit: a ValueSensity of 7 reads as 3, although 6 is accepted, and a MyMoney of -5 reads as 700,
// not 0. Rows whose two numbers are equal show values that must pass unchanged and unlogged.
INSTANTIATE_TEST_SUITE_P(
    Progress, StoredValueRead,
    testing::Values(StoredValue{&keys::IndexSelected, 99, 0}, StoredValue{&keys::IndexSelected, -7, 0},
                    StoredValue{&keys::IndexSelected, 8, 8}, StoredValue{&keys::ValueSensity, -3, 3},
                    StoredValue{&keys::ValueSensity, 0, 0}, StoredValue{&keys::ValueSensity, 6, 6},
                    StoredValue{&keys::ValueSensity, 7, 3}, StoredValue{&keys::MyMoney, -5, 700},
                    StoredValue{&keys::MyMoney, INT32_MAX, INT32_MAX}, StoredValue{&keys::ValueMusicBG, 11, 10},
                    StoredValue{&keys::Tutorial, 4, 0}, StoredValue{&keys::HeroSkill[4], 20, 0},
                    StoredValue{&keys::EnemyKillAmount, 0, 1000}, StoredValue{&keys::PetLeftIndex, 46, 0}),
    [](const testing::TestParamInfo<StoredValue>& info) {
        // gtest allows only letters, digits and underscores in these names and wants each to be
        // unique, so a minus sign is spelled out: -7 ends in _minus7. The value is widened to 64
        // bits before it is negated because -INT32_MIN does not fit in 32. A key with an empty
        // constant is called by its name instead.
        std::string n = std::string(info.param.key->constant[0] ? info.param.key->constant : info.param.key->name) + "_" +
                        (info.param.stored < 0 ? "minus" + std::to_string(-static_cast<int64_t>(info.param.stored))
                                               : std::to_string(info.param.stored));
        return n;
    });

TEST(StoredTextRead, TextWhereANumberBelongsReadsAsTheFirstLaunchValueAndIsSaidOnce) {
    Log log;
    log.setEcho(false);
    KeyValueStore store(&log);
    // The text looks like a number on purpose: it is not converted, and the read gives 700.
    store.setString(keys::MyMoney.name, "1000000");
    store.setString(keys::ValueSensity.name, std::string(500, 'x'));
    EXPECT_EQ(progress::readInt(store, keys::MyMoney), 700);
    EXPECT_EQ(progress::readInt(store, keys::MyMoney), 700);
    EXPECT_EQ(progress::readInt(store, keys::ValueSensity), 3);
    EXPECT_EQ(linesMentioning(log, "MyMoney holds text, \"1000000\""), 1) << "said once, with what was stored";
    ASSERT_EQ(linesMentioning(log, "ValueSensity holds text"), 1);
    // ValueSensity was read last, so its message is the last line. The limit is on the whole line,
    // well under the 500 characters stored.
    EXPECT_LT(log.lines().back().size(), 200u) << "a long text is cut in the log";
    EXPECT_EQ(store.getString(keys::MyMoney.name), "1000000") << "the stored value is left as it was";
}

// The first-launch value is what a read falls back to when the stored one is out of range. If it
// lay outside the range itself, the fallback would be as unusable as the number it replaces.
TEST(ProgressKeys, EveryIntegerKeyHasARangeHoldingItsFirstLaunchValue) {
    for (const progress::ProgressKey* key : progress::progressKeys()) {
        if (key->type != progress::KeyType::Integer) continue;
        // ASSERT ends the test here, so the lines below never dereference an empty range.
        ASSERT_TRUE(key->range.has_value()) << key->name;
        EXPECT_GE(key->initial, key->range->min) << key->name;
        EXPECT_LE(key->initial, key->range->max) << key->name;
    }
}

namespace {

class CurrencyTest : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-currency");
        // Cleared first, so that the pointer taken below can only come from the scene loaded here
        // and not from an earlier test.
        GameData::Instance = nullptr;
        world_.log().setEcho(false);
        // The store is added before the scene loads, so it is already in place when GameData is
        // created.
        world_.addSystem<StoreSystem>(progressStorePath(temp_->path()), &world_.log());
        world_.registerScene("Menu", [](World& w) { w.create("GameData").addComponent<GameData>(); });
        world_.loadSceneNow("Menu");
        data_ = GameData::Instance;
    }
    // The world, and the GameData in it, is destroyed with the fixture after this call. Resetting
    // the static pointer keeps it from dangling.
    void TearDown() override { GameData::Instance = nullptr; }
    // Declared before world_, so it is destroyed after it: the directory still exists while the
    // world shuts down.
    std::unique_ptr<testsupport::TempDir> temp_;
    World world_;
    // Not owned; the component belongs to world_.
    GameData* data_ = nullptr;
};

struct CurrencySum {
    const char* name;
    int32_t start;
    bool plus;  // Plus, else Minus
    int32_t amount;
    int32_t expected;
};

}  // namespace

TEST_F(CurrencyTest, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    // Results stay between 0 and INT32_MAX. The lowest int as a price shows why the sum needs more
    // than 32 bits: 0 - (-2147483648) is 2147483648, one more than INT32_MAX, so the balance stops
    // at the top.
    const CurrencySum cases[] = {
        {"a coin at the top", INT32_MAX, true, 1, INT32_MAX},
        {"a big prize near the top", INT32_MAX - 10, true, 1000, INT32_MAX},
        {"the largest prize on the largest balance", INT32_MAX, true, INT32_MAX, INT32_MAX},
        {"spending more than there is", 3, false, 5, 0},
        {"a negative prize", 3, true, -5, 0},
        {"a negative price of the lowest int", 0, false, INT32_MIN, INT32_MAX},
        {"an ordinary coin", 700, true, 5, 705},
        {"an ordinary price", 700, false, 300, 400},
    };
    // The calls are wrapped in std::function so that the same sums run on each currency, whose
    // methods differ only in name.
    struct Currency {
        const char* name;
        const progress::ProgressKey* key;
        std::function<void(GameData&, int32_t)> plus, minus;
        std::function<int32_t(GameData&)> get;
    };
    const Currency currencies[] = {
        {"money", &keys::MyMoney, [](GameData& d, int32_t v) { d.PlusMoney(v); }, [](GameData& d, int32_t v) { d.MinusMoney(v); },
         [](GameData& d) { return d.GetMyMoney(); }},
        {"food", &keys::MyFood, [](GameData& d, int32_t v) { d.PlusFood(v); }, [](GameData& d, int32_t v) { d.MinusFood(v); },
         [](GameData& d) { return d.GetMyFood(); }},
        {"diamonds", &keys::MyDiamond, [](GameData& d, int32_t v) { d.PlusDiamond(v); },
         [](GameData& d, int32_t v) { d.MinusDiamond(v); }, [](GameData& d) { return d.GetMyDiamond(); }},
    };
    ASSERT_NE(data_, nullptr);
    for (const Currency& currency : currencies)
        for (const CurrencySum& c : cases) {
            // The starting balance is written straight to the store, so no sum depends on the one
            // before it.
            data_->store().setInt(currency.key->name, c.start);
            (c.plus ? currency.plus : currency.minus)(*data_, c.amount);
            EXPECT_EQ(currency.get(*data_), c.expected) << currency.name << ": " << c.name;
        }
}

TEST_F(CurrencyTest, OtherStoredCountsStopAtTheTopToo) {
    // Only 100 below the top, so adding 500 would pass it by 400.
    data_->store().setInt(keys::EnemyKillAmount.name, INT32_MAX - 100);
    data_->SetAmountEnemy();  // + 500
    EXPECT_EQ(data_->GetAmountEnemy(), INT32_MAX);
    data_->store().setInt(keys::DamageValue[0].name, INT32_MAX);
    data_->PlusDamageCharacter1(50);
    EXPECT_EQ(data_->GetDamageCharacter1(), INT32_MAX);
}
