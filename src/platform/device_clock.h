// The device's own calendar clock, for reward cool-downs and dated file names.
//
// A moment is counted in ticks of 100 ns since 0001-01-01 00:00:00 on the proleptic Gregorian
// calendar, in the device's LOCAL time (the count .NET's DateTime.Now.Ticks gives), so saved
// values read the same as the ones older builds of the game wrote. Because it is local time,
// it jumps when the user travels or the clock changes for daylight saving: cool-downs must
// tolerate a clock that goes backwards. Game logic that must pause with the game reads
// engine::Time instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr uint64_t kTicksPerSecond = 10'000'000;
inline constexpr uint64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Now, as local-time ticks (or the test override, if one is set).
uint64_t deviceTicksNow();

// Makes deviceTicksNow() return a fixed value until cleared with nullopt: for tests, and for the
// headless mode, whose clock advances with its fixed frames.
void setDeviceClockOverride(std::optional<uint64_t> ticks);

// A calendar date and time of day, no time zone attached.
struct CivilTime {
    int year = 1;    // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (no leap seconds)
    bool operator==(const CivilTime&) const = default;
};

// Ticks of that date and time; nullopt when a field is out of range or the day does not exist
// (2023-02-29, year 0 or 10000).
std::optional<uint64_t> ticksFromCivil(int year, int month, int day, int hour, int minute, int second);
// The date and time a tick count falls in (sub-second ticks are dropped).
CivilTime civilFromTicks(uint64_t ticks);

// Ticks as plain unsigned decimal text, the form they are saved in.
std::string ticksToText(uint64_t ticks);
// Only digits are accepted (no sign, space or suffix); empty or overflowing text is nullopt.
std::optional<uint64_t> ticksFromText(std::string_view text);

}  // namespace engine
