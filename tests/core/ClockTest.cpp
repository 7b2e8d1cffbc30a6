/*
 * Checks calendar conversion, the replaceable clock and the time zone rules behind local time.
 * Clock is static, so tests install a source, and where needed a zone, through a ClockOverride,
 * whose destructor brings back the previous ones. Expected instants are written with Utc, and the
 * zone cases sit right at the changes, where an error of an hour or a millisecond shows.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ClockOverride.h"
#include "engine/core/DateTime.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixTimeZone.h"
#include "engine/core/SystemTimeZone.h"
#include "tests/core/DateTimePrinter.h"

namespace {

using namespace engine::core;

// POSIX counts offsets westward, so CET-1 is one hour ahead of UTC. M3.5.0 is the last Sunday of
// March at the default 02:00, and M10.5.0/3 the last Sunday of October at 03:00 summer time; both
// are 01:00 UTC.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// ToUnixMillis knows no zone and takes the fields as UTC, so the result doesn't depend on the
// installed clock or zone.
std::int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0, int millisecond = 0) {
    return DateTime{year, month, day, hour, minute, second, millisecond}.ToUnixMillis();
}

TEST(DateTime, UnixMillisBothWays) {
    const struct {
        DateTime time;
        std::int64_t millis;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59, 999}, -1},
        {{2000, 2, 29, 12, 0, 0, 0}, 951825600000},
        {{2024, 3, 5, 14, 7, 9, 42}, 1709647629042},
        {{1, 1, 1, 0, 0, 0, 0}, -62135596800000},
        {{9999, 12, 31, 23, 59, 59, 999}, 253402300799999},
    };
    // The value -1 must become 23:59:59.999 of the day before, so splitting millis into days has
    // to round down, not toward zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(c.time.ToUnixMillis(), c.millis);
        EXPECT_EQ(DateTime::FromUnixMillis(c.millis), c.time);
    }
    // Sunday is 0, so Thursday 1 January 1970 is 4. The last check covers a day before the epoch,
    // where a plain remainder would be negative.
    EXPECT_EQ(DateTime::DayOfWeek(1970, 1, 1), 4);
    EXPECT_EQ(DateTime::DayOfWeek(2024, 3, 31), 0);
    EXPECT_EQ(DateTime::DayOfWeek(1969, 12, 31), 3);
}

TEST(FixedClock, StandsStillUntilSetOrAdvanced) {
    auto owned = std::make_unique<FixedClock>(1'000'000);
    // The reference is taken before the move. The object stays at the same address and lives as
    // long as guard holds it.
    FixedClock& clock = *owned;
    ClockOverride guard(std::move(owned));
    EXPECT_EQ(Clock::NowUtcMillis(), 1'000'000);
    EXPECT_EQ(Clock::NowUtcMillis(), 1'000'000);
    clock.AdvanceMillis(999);
    EXPECT_EQ(Clock::NowUtcMillis(), 1'000'999);
    EXPECT_EQ(Clock::NowUtcSeconds(), 1000);
    clock.AdvanceSeconds(1.5);
    // 1,000,999 plus 1,500 milliseconds.
    EXPECT_EQ(Clock::NowUtcMillis(), 1'002'499);
    clock.Set(-1);
    // Seconds round down: -1 ms lies in second -1, while integer division would give 0.
    EXPECT_EQ(Clock::NowUtcSeconds(), -1);
}

TEST(ClockOverride, PutsBackWhatWasThere) {
    {
        ClockOverride first(std::make_unique<FixedClock>(100), PosixTimeZone::Parse("UTC0"));
        {
            // Overrides nest like the blocks around them, so the inner one is destroyed first and
            // hands back the outer one's source and zone.
            ClockOverride second(std::make_unique<FixedClock>(200), PosixTimeZone::Parse("JST-9"));
            EXPECT_EQ(Clock::NowUtcMillis(), 200);
            EXPECT_EQ(Clock::UtcOffsetAt(0), 9 * 3600);
        }
        EXPECT_EQ(Clock::NowUtcMillis(), 100);
        EXPECT_EQ(Clock::UtcOffsetAt(0), 0);
        {
            // Only a source: the zone stays.
            ClockOverride third(std::make_unique<FixedClock>(300));
            EXPECT_EQ(Clock::NowUtcMillis(), 300);
            EXPECT_EQ(Clock::UtcOffsetAt(0), 0);
        }
    }
    // The machine's clock again: not frozen at an installed value.
    EXPECT_GT(Clock::NowUtcMillis(), Utc(2020, 1, 1, 0, 0));
    SystemTimeZone system;
    // The machine's zone isn't known here, so the result is compared with a separate
    // SystemTimeZone instead of a fixed number.
    EXPECT_EQ(Clock::UtcOffsetAt(Utc(2024, 7, 1, 0, 0)), system.UtcOffsetAt(Utc(2024, 7, 1, 0, 0)));
}

// Central Europe in 2024: summer time from 31 March 01:00 UTC to 27 October 01:00 UTC.
class CentralEuropeClock : public ::testing::Test {
protected:
    // Installed before the test body and undone after it. Time zero is a placeholder, as most
    // tests here pass their instants in.
    CentralEuropeClock() : guard(std::make_unique<FixedClock>(0), PosixTimeZone::Parse(CentralEurope)) {}
    ClockOverride guard;
};

// Takes the last millisecond before and the first instant after both changes of 2024. 31 December
// 23:30 UTC is already 2025 in local time, so the two calendars disagree on the year there.
TEST_F(CentralEuropeClock, OffsetAroundTheChanges) {
    const struct {
        std::int64_t utc;
        int offsetHours;
    } cases[] = {
        {Utc(2024, 1, 15, 12, 0), 1},
        {Utc(2024, 3, 31, 0, 59, 59, 999), 1},
        {Utc(2024, 3, 31, 1, 0), 2},
        {Utc(2024, 7, 1, 0, 0), 2},
        {Utc(2024, 10, 27, 0, 59, 59, 999), 2},
        {Utc(2024, 10, 27, 1, 0), 1},
        {Utc(2024, 12, 31, 23, 30), 1},
        {Utc(2025, 3, 30, 1, 0), 2},  // 2025: the last Sunday is the 30th
        {Utc(2025, 3, 30, 0, 59), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        EXPECT_EQ(Clock::UtcOffsetAt(c.utc), c.offsetHours * 3600);
    }
}

TEST_F(CentralEuropeClock, LocalTimeBothWays) {
    EXPECT_EQ(Clock::ToLocal(Utc(2024, 3, 31, 0, 59, 59, 999)), (DateTime{2024, 3, 31, 1, 59, 59, 999}));
    // One millisecond after the line above, the local hour jumps from 1 to 3, because 01:00 UTC
    // now gets two hours added.
    EXPECT_EQ(Clock::ToLocal(Utc(2024, 3, 31, 1, 0)), (DateTime{2024, 3, 31, 3, 0, 0, 0}));
    EXPECT_EQ(Clock::ToLocal(Utc(2024, 10, 27, 0, 30)), (DateTime{2024, 10, 27, 2, 30, 0, 0}));
    // 00:30 UTC plus two hours and 01:30 UTC plus one hour both read 02:30, so FromLocal can give
    // back just one of them.
    EXPECT_EQ(Clock::ToLocal(Utc(2024, 10, 27, 1, 30)), (DateTime{2024, 10, 27, 2, 30, 0, 0}));
    EXPECT_EQ(Clock::ToLocal(Utc(2023, 12, 31, 23, 0)), (DateTime{2024, 1, 1, 0, 0, 0, 0}));

    EXPECT_EQ(Clock::FromLocal({2024, 7, 1, 12, 0, 0, 5}), Utc(2024, 7, 1, 10, 0, 0, 5));
    EXPECT_EQ(Clock::FromLocal({2024, 1, 1, 0, 0, 0, 0}), Utc(2023, 12, 31, 23, 0));
    // 02:30 on 27 October happens twice: standard time is taken.
    EXPECT_EQ(Clock::FromLocal({2024, 10, 27, 2, 30, 0, 0}), Utc(2024, 10, 27, 1, 30));
    // 02:30 on 31 March never happens: read with the winter offset, it lands at 03:30 summer time.
    EXPECT_EQ(Clock::FromLocal({2024, 3, 31, 2, 30, 0, 0}), Utc(2024, 3, 31, 1, 30));
}

TEST_F(CentralEuropeClock, NowLocalFollowsTheFixedClock) {
    auto owned = std::make_unique<FixedClock>(Utc(2024, 3, 31, 0, 59, 59));
    FixedClock& clock = *owned;
    // Without a zone argument, the inner override replaces the source and keeps the fixture's
    // Central European zone.
    ClockOverride inner(std::move(owned));
    EXPECT_EQ(Clock::NowLocal().hour, 1);
    clock.AdvanceSeconds(1);
    EXPECT_EQ(Clock::NowLocal().hour, 3);
}

// A change time is read in the offset valid before it. For EST5EDT, 02:00 standard time is 07:00
// UTC in March, while 02:00 summer time is 06:00 UTC in November. For AEST, 03:00 summer time on 7
// April is 16:00 UTC on 6 April. Summer time is one hour ahead of standard unless the rule names
// its own offset, as XDT-3 does.
TEST(PosixTimeZone, Rules) {
    const struct {
        const char* rule;
        std::int64_t utc;
        int offsetSeconds;
    } cases[] = {
        {"UTC0", Utc(2024, 7, 1, 0, 0), 0},
        {"<+0530>-5:30", Utc(2024, 7, 1, 0, 0), 5 * 3600 + 1800},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 3, 10, 6, 59), -5 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 3, 10, 7, 0), -4 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 11, 3, 5, 59), -4 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 11, 3, 6, 0), -5 * 3600},
        {"EST5EDT", Utc(2024, 3, 10, 7, 0), -4 * 3600},  // no changes given: the US ones
        // Southern hemisphere: summer spans the new year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2024, 1, 15, 0, 0), 11 * 3600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2024, 7, 1, 0, 0), 10 * 3600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2024, 4, 6, 15, 59), 11 * 3600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2024, 4, 6, 16, 0), 10 * 3600},
        // Julian days: J60 is 1 March in every year; 59 (zero-based) is 29 February in a leap year.
        {"XST0XDT,J60/0,J300/0", Utc(2024, 2, 29, 23, 59), 0},
        {"XST0XDT,J60/0,J300/0", Utc(2024, 3, 1, 0, 0), 3600},
        {"XST0XDT,59/0,J300/0", Utc(2024, 2, 29, 0, 0), 3600},
        {"XST0XDT-3,M3.5.0,M10.5.0", Utc(2024, 7, 1, 0, 0), 3 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " at " + std::to_string(c.utc));
        const auto zone = PosixTimeZone::Parse(c.rule);
        // Stops the test here, since the next line dereferences zone.
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->UtcOffsetAt(c.utc), c.offsetSeconds);
    }
}

// Besides missing parts and trailing text, the list goes just past the limits: month 13, week 6,
// weekday 7, Julian day 0, hour 25, minute 60 and a two-letter name in brackets.
TEST(PosixTimeZone, BrokenRulesAreRefusedWithAnError) {
    for (const char* rule : {"", "CET", "C-1", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                             "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,J0,J10", "CET-1CEST,M3.5.0,M10.5.0/x",
                             "CET-1 trailing", "CET-25", "<ab>1", "CET-1:60"}) {
        SCOPED_TRACE(rule);
        // Made anew for each rule, so an error about an earlier rule can't satisfy the check.
        LogCapture log;
        EXPECT_EQ(PosixTimeZone::Parse(rule), nullptr);
        // The quotes are part of the expected message, which lets the empty rule be found as well.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + std::string(rule) + "\""));
    }
}

// The machine's zone must agree with itself whatever TZ the run has.
TEST(SystemTimeZone, LocalAndUtcRoundTrip) {
    ClockOverride guard(std::make_unique<FixedClock>(0), std::make_unique<SystemTimeZone>());
    // The instants keep away from the hour that repeats in autumn, where FromLocal picks one of
    // two answers and the round trip may not hold.
    for (const std::int64_t utc : {Utc(2024, 1, 15, 12, 0, 0, 250), Utc(2024, 7, 1, 12, 0), Utc(1999, 12, 31, 23, 59)}) {
        SCOPED_TRACE(utc);
        const DateTime local = Clock::ToLocal(utc);
        // Reading the local fields as if they were UTC makes the difference equal to the offset.
        EXPECT_EQ(local.ToUnixMillis() - utc, Clock::UtcOffsetAt(utc) * 1000LL);
        EXPECT_EQ(Clock::FromLocal(local), utc);
    }
}

}  // namespace
