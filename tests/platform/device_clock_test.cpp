/*
 * Checks the conversions between calendar dates, tick counts and decimal text, and the device
 * clock that reports local time in ticks. A tick is 100 ns, counted from the start of year 1, so a
 * day has 864,000,000,000 of them. Conversions that can fail return an empty optional, which the
 * tests compare directly for bad input and dereference for dates known to exist. The clock can be
 * overridden for the whole process, so the tests that touch it also clear it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "platform/device_clock.h"

using namespace engine;

namespace {

// One row serves both directions: civil must give ticks and ticks must give civil back, so the
// values fall on whole seconds.
struct KnownDate {
    CivilTime civil;
    uint64_t ticks;
};

// Values as .NET's DateTime(y, m, d, hh, mm, ss).Ticks gives them.
const KnownDate kKnownDates[] = {
    {{1, 1, 1, 0, 0, 0}, 0},
    {{1, 1, 2, 0, 0, 0}, 864'000'000'000ull},
    {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000ull},
    {{2000, 1, 1, 0, 0, 0}, 630'822'816'000'000'000ull},
    {{2000, 2, 29, 0, 0, 0}, 630'822'816'000'000'000ull + 59 * kTicksPerDay},
    {{2000, 3, 1, 0, 0, 0}, 630'822'816'000'000'000ull + 60 * kTicksPerDay},
    {{2001, 1, 1, 0, 0, 0}, 630'822'816'000'000'000ull + 366 * kTicksPerDay},
    {{2024, 2, 29, 13, 45, 30}, 638'448'111'300'000'000ull},
    {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000ull},
};

}  // namespace

TEST(DeviceClock, KnownDatesConvertBothWays) {
    for (const auto& [civil, ticks] : kKnownDates) {
        SCOPED_TRACE(testing::Message() << civil.year << "-" << civil.month << "-" << civil.day);
        EXPECT_EQ(ticksFromCivil(civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second), ticks);
        EXPECT_EQ(civilFromTicks(ticks), civil);
    }
    // Sub-second ticks fall within their second.
    EXPECT_EQ(civilFromTicks(630'822'816'000'000'000ull + kTicksPerSecond - 1), (CivilTime{2000, 1, 1, 0, 0, 0}));
}

TEST(DeviceClock, LeapDaysFollowTheGregorianRules) {
    // Counts the days from 28 February to 1 March: 2 if the 29th exists, otherwise 1. Both dates
    // exist in every year, so the optionals hold values.
    const auto dayLength = [](int year) {
        return (*ticksFromCivil(year, 3, 1, 0, 0, 0) - *ticksFromCivil(year, 2, 28, 0, 0, 0)) / kTicksPerDay;
    };
    EXPECT_EQ(dayLength(2024), 2u);  // divisible by 4
    EXPECT_EQ(dayLength(2023), 1u);
    EXPECT_EQ(dayLength(2000), 2u);  // divisible by 400
    EXPECT_EQ(dayLength(1900), 1u);  // divisible by 100 only
    EXPECT_EQ(dayLength(2100), 1u);
    EXPECT_EQ(dayLength(4), 2u);  // proleptic: the rule runs back to year one
}

TEST(DeviceClock, ImpossibleDatesAreRejected) {
    struct Case {
        int y, m, d, hh, mm, ss;
    };
    // The first three rows are days their month does not have. The rest put one field just outside
    // its range, such as month 13, year 0, hour 24 or second 60.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " " << c.hh << ":" << c.mm << ":" << c.ss);
        EXPECT_EQ(ticksFromCivil(c.y, c.m, c.d, c.hh, c.mm, c.ss), std::nullopt);
    }
}

TEST(DeviceClock, NowIsTheLocalWallClock) {
    // An override still in force would make the comparison with the system time meaningless.
    setDeviceClockOverride(std::nullopt);
    // The same moment worked out another way: the C library's broken-down local time.
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, hence the offsets. tm_sec can be 60 in a leap
    // second, which ticksFromCivil rejects, so it is capped at 59 before the optional is
    // dereferenced.
    const uint64_t expected = *ticksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                              local.tm_min, std::min(local.tm_sec, 59));
    const uint64_t first = deviceTicksNow();
    const uint64_t second = deviceTicksNow();
    EXPECT_GE(first, expected);
    // expected was cut to whole seconds and taken earlier, so first may be up to a second ahead
    // plus the time between the calls; five seconds leave room for a slow machine.
    EXPECT_LT(first, expected + 5 * kTicksPerSecond);
    EXPECT_GE(second, first);
    EXPECT_GT(first, *ticksFromCivil(2020, 1, 1, 0, 0, 0));
    EXPECT_LT(first, *ticksFromCivil(2200, 1, 1, 0, 0, 0));
}

TEST(DeviceClock, OverrideFixesNowUntilCleared) {
    const uint64_t fixed = *ticksFromCivil(2026, 12, 23, 8, 15, 0);
    setDeviceClockOverride(fixed);
    EXPECT_EQ(deviceTicksNow(), fixed);
    setDeviceClockOverride(fixed + kTicksPerDay);  // a day passes for the cool-down under test
    EXPECT_EQ(deviceTicksNow(), fixed + kTicksPerDay);
    // Left in place, the override would also fix the time for later tests in this process.
    setDeviceClockOverride(std::nullopt);
    EXPECT_NE(deviceTicksNow(), fixed + kTicksPerDay);
    EXPECT_GT(deviceTicksNow(), *ticksFromCivil(2020, 1, 1, 0, 0, 0));
}

TEST(DeviceClock, TicksTextRoundTrips) {
    // The list type is spelled out because the literals differ in type and could not be deduced as
    // one list.
    for (uint64_t ticks : std::initializer_list<uint64_t>{0, 7, 630'822'816'000'000'000ull, std::numeric_limits<uint64_t>::max()}) {
        const std::string text = ticksToText(ticks);
        EXPECT_EQ(ticksFromText(text), ticks) << text;
    }
    EXPECT_EQ(ticksToText(630'822'816'000'000'000ull), "630822816000000000");
    // Leading zeros are accepted, so different texts can mean the same tick count.
    EXPECT_EQ(ticksFromText("0007"), 7u);
}

TEST(DeviceClock, TicksTextRejectsAnythingButDigits) {
    // 18446744073709551616 is the 64-bit maximum plus one and must be refused, not wrapped to 0.
    // Signs and leading spaces are listed because common number parsers let them through.
    for (const char* text : {"-5", "", "12x", "x12", " 5", "5 ", "+5", "1.5", "1e9", "18446744073709551616",
                             "99999999999999999999999"}) {
        EXPECT_EQ(ticksFromText(text), std::nullopt) << '"' << text << '"';
    }
}
