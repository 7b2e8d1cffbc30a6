#pragma once

#include <cstdint>

namespace engine::core {

// A broken-down calendar time (proleptic Gregorian, years 1 to 9999) with milliseconds. It carries
// no zone: the clock says whether a value is local or UTC.
struct DateTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    constexpr bool operator==(const DateTime&) const = default;

    // The fields read as UTC, turned into milliseconds since 1970-01-01 00:00:00.
    std::int64_t ToUnixMillis() const;
    static DateTime FromUnixMillis(std::int64_t millis);

    // Whole days from 1970-01-01 to the given date (negative before it).
    static std::int64_t DaysFromCivil(int year, int month, int day);
    // 0 is Sunday.
    static int DayOfWeek(int year, int month, int day);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Every field in its range, the day within its month.
    bool IsValid() const;
};

}  // namespace engine::core
