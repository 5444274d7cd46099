/*
 * Converts between the device clock, calendar fields and decimal text, with one unsigned tick
 * count as the common form. Calendar conversions go through a day number relative to 1970, which a
 * constant shifts to the year 1 origin. The override is the only shared state:
 * setDeviceClockOverride writes it and deviceTicksNow consults it before the system clock.
 */
#include "platform/device_clock.h"

#include <atomic>
#include <charconv>
#include <ctime>

namespace engine {

namespace {

std::atomic<bool> overrideSet{false};
std::atomic<uint64_t> overrideTicks{0};

// Days from 1970-01-01 to the given date (negative before), on the proleptic Gregorian
// calendar; H. Hinnant's days_from_civil.
constexpr int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula regular.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the truncating division round down: year -1 gives -400 / 400 = era -1,
    // not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Months run from March = 0, and (153 * month + 2) / 5 is the days before each: April gives
    // 155 / 5 = 31, May 308 / 5 = 61.
    const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr int64_t kDaysFromYearOneToUnixEpoch = -daysFromCivil(1, 1, 1);  // 719162
constexpr uint64_t kUnixEpochTicks = static_cast<uint64_t>(kDaysFromYearOneToUnixEpoch) * kTicksPerDay;
static_assert(kUnixEpochTicks == 621'355'968'000'000'000ull);

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1..12, as it indexes the table; ticksFromCivil checks it first.
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

uint64_t deviceTicksNow() {
    if (overrideSet.load(std::memory_order_acquire)) return overrideTicks.load(std::memory_order_acquire);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // tm_gmtoff is seconds east of UTC, daylight saving included, so a UTC+2 zone adds 7200.
    const int64_t localSeconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
    return kUnixEpochTicks + static_cast<uint64_t>(localSeconds) * kTicksPerSecond +
           static_cast<uint64_t>(now.tv_nsec / 100);
}

void setDeviceClockOverride(std::optional<uint64_t> ticks) {
    // The value is stored before the flag, so a thread that sees the flag set also sees this
    // value.
    if (ticks) overrideTicks.store(*ticks, std::memory_order_release);
    overrideSet.store(ticks.has_value(), std::memory_order_release);
}

std::optional<uint64_t> ticksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const auto days = static_cast<uint64_t>(daysFromCivil(year, month, day) + kDaysFromYearOneToUnixEpoch);
    const auto secondsOfDay = static_cast<uint64_t>(hour * 3600 + minute * 60 + second);
    return days * kTicksPerDay + secondsOfDay * kTicksPerSecond;
}

CivilTime civilFromTicks(uint64_t ticks) {
    // H. Hinnant's civil_from_days, counted from 1970-01-01.
    const int64_t z = static_cast<int64_t>(ticks / kTicksPerDay) - kDaysFromYearOneToUnixEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365: day 1460, a leap day, gives 1459
    // / 365 = 3 and stays in its year.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, which is April, and then d = 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    const auto secondsOfDay = static_cast<int>((ticks % kTicksPerDay) / kTicksPerSecond);
    return CivilTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                     secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60};
}

std::string ticksToText(uint64_t ticks) { return std::to_string(ticks); }

std::optional<uint64_t> ticksFromText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    // from_chars takes no '+', no space, and no '-' for an unsigned type.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is no error for from_chars, so "12x" is caught only by comparing end.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
