/*
 * Checks how the time component formats durations, turns stamps into local time and reports the
 * change of day. A clock override replaces the current time, and in most cases also the time zone,
 * for as long as it is in scope. The day check reads the last stored day, compares it with the
 * local day on each pass, and on a later day writes the new one and calls the listener. Frames
 * drive the passes, while the date comes from the clock, so the tests move the two separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/TimeComponent.h"
#include "engine/core/Clock.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/DateTime.h"
#include "engine/core/FixedClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PosixTimeZone.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::DateTime;
using engine::core::LogLevel;

// Shared by the three duration formats; the time is in seconds.
struct TextCase {
    int time;
    const char* expected;
};

class TimeFormatTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TimeFormatTest, Text) { EXPECT_EQ(TimeComponent::TimeFormat(GetParam().time), GetParam().expected); }
// The larger unit starts only above its limit: 86400 is still 24h0m and 86401 is 1d0h, just as
// 3600 is 60:00 and 3601 is 1h0m. Smaller parts are dropped, so the 59 seconds in the third case
// vanish. Negative times count as 0.
INSTANTIATE_TEST_SUITE_P(Clock, TimeFormatTest,
                         ::testing::Values(TextCase{86400, "24h0m"}, TextCase{86401, "1d0h"},
                                           TextCase{3 * 86400 + 5 * 3600 + 59, "3d5h"}, TextCase{3600, "60:00"},
                                           TextCase{3601, "1h0m"}, TextCase{7199, "1h59m"}, TextCase{59, "00:59"},
                                           TextCase{0, "00:00"}, TextCase{-5, "00:00"}));

class TimeCountFormaTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TimeCountFormaTest, Text) { EXPECT_EQ(TimeComponent::GetTimeCountForma(GetParam().time), GetParam().expected); }
// Hours don't roll over into days: 90061 is 25 * 3600 + 60 + 1 and gives 25:01:01, and from 100
// hours on the field simply gets wider.
INSTANTIATE_TEST_SUITE_P(Clock, TimeCountFormaTest,
                         ::testing::Values(TextCase{90061, "25:01:01"}, TextCase{59, "00:00:59"},
                                           TextCase{0, "00:00:00"}, TextCase{360000, "100:00:00"},
                                           TextCase{-5, "00:00:00"}));

class TimeSimpleFormatTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TimeSimpleFormatTest, Text) { EXPECT_EQ(TimeComponent::TimeSimpleFormat(GetParam().time), GetParam().expected); }
// Parts that are zero are left out, so 86460 = 86400 + 60 gives 1d1m without hours or seconds, and
// a time of 0 leaves no text at all.
INSTANTIATE_TEST_SUITE_P(Clock, TimeSimpleFormatTest,
                         ::testing::Values(TextCase{90061, "1d1h1m1s"}, TextCase{3600, "1h"}, TextCase{0, ""},
                                           TextCase{86460, "1d1m"}, TextCase{-5, ""}));

// Central European time, summer time included.
std::unique_ptr<engine::core::TimeZone> Cet() {
    // In this notation the sign is reversed: -1 means one hour ahead of UTC.
    return engine::core::PosixTimeZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
}

// The fields are taken as UTC, with no zone offset applied.
std::int64_t UtcMillis(int year, int month, int day, int hour, int minute = 0) {
    return DateTime{year, month, day, hour, minute, 0, 0}.ToUnixMillis();
}

// The clock ends in 999 milliseconds to show that seconds are cut, not rounded up.
TEST(TimeComponentClockTest, TheNowReadingsAgree) {
    engine::core::ClockOverride clock(std::make_unique<engine::core::FixedClock>(1709640000999));
    EXPECT_EQ(TimeComponent::ClientNow(), 1709640000999);
    EXPECT_EQ(TimeComponent::Now(), 1709640000999);
    EXPECT_EQ(TimeComponent::ClientNowSeconds(), 1709640000);
    // The epoch is kept in units of 100 nanoseconds, so dividing by 10000000 gives seconds.
    EXPECT_EQ(TimeComponent::epoch / 10000000 - 62135596800, 0) << "the epoch counts from 0001-01-01";
}

// The name becomes part of the test name; the expected value is local time.
struct StampCase {
    const char* name;
    std::int64_t stamp;
    DateTime expected;
};

class GetDateTimeTest : public ::testing::TestWithParam<StampCase> {};

// The clock stands at stamp 0, in winter. A July stamp at 12:00 UTC must still give 14:00, so the
// offset has to come from the stamp and not from the current time; in March 12:00 UTC gives 13:00.
TEST_P(GetDateTimeTest, AStampTurnsIntoLocalTimeWithTheOffsetInForceAtIt) {
    engine::core::ClockOverride clock(std::make_unique<engine::core::FixedClock>(0), Cet());
    EXPECT_EQ(TimeComponent::GetDateTime(GetParam().stamp), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, GetDateTimeTest,
    ::testing::Values(StampCase{"WinterSeconds", 1709640000, {2024, 3, 5, 13, 0, 0, 0}},
                      StampCase{"WinterMillisCutToSeconds", 1709640000999, {2024, 3, 5, 13, 0, 0, 0}},
                      StampCase{"SummerSeconds", UtcMillis(2024, 7, 1, 12) / 1000, {2024, 7, 1, 14, 0, 0, 0}},
                      StampCase{"SummerMillis", UtcMillis(2024, 7, 1, 12), {2024, 7, 1, 14, 0, 0, 0}},
                      StampCase{"Epoch", 0, {1970, 1, 1, 1, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

// The UTC zone keeps an offset from shifting the two ends of the calendar. Each stamp out of range
// is logged once and still gives a usable date.
TEST(TimeComponentClockTest, AStampBeyondTheCalendarIsLoggedAndHeldAtItsEnd) {
    engine::core::LogCapture logs;
    engine::core::ClockOverride clock(std::make_unique<engine::core::FixedClock>(0),
                                      engine::core::PosixTimeZone::Parse("UTC0"));
    EXPECT_EQ(TimeComponent::GetDateTime(INT64_MIN), (DateTime{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(TimeComponent::GetDateTime(INT64_MAX), (DateTime{9999, 12, 31, 23, 59, 59, 0}));
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

// The component owns the store, so the value lives outside it in a variable of the test, which can
// set and read it directly. That variable must outlive the store.
class MemoryDayStore : public TimeDayStore {
public:
    explicit MemoryDayStore(int& day) : day(day) {}
    int ReadTimeDay() override { return day; }
    void WriteTimeDay(int value) override { day = value; }

private:
    int& day;
};

// Counts into a variable of the test for the same reason: after installation the listener belongs
// to the component.
class CountingListener : public CrossDayListener {
public:
    explicit CountingListener(int& count) : count(count) {}
    void OnCrossDay() override { ++count; }

private:
    int& count;
};

// The check runs on a clock the test sets; frames of one second step the routine.
class CheckDayTest : public ::testing::Test {
public:
    void SetUp() override {
        time.InstallTimeDayStore(std::make_unique<MemoryDayStore>(storedDay));
        time.InstallCrossDayListener(std::make_unique<CountingListener>(reports));
    }

    // Local (Central European) wall time.
    void SetLocal(int year, int month, int day, int hour, int minute = 0) {
        // The conversion takes no zone of its own and relies on the one installed by the clock
        // override.
        clock.Set(engine::core::Clock::FromLocal({year, month, day, hour, minute, 0, 0}));
    }
    static int DayNumber(int year, int month, int day) {
        return static_cast<int>(DateTime::DaysFromCivil(year, month, day));
    }
    // Steps the routine without moving the date, because the fixed clock ignores frames.
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) app.StepFrame(1.0);
    }

    // Members are destroyed in reverse order. The two integers come first so that they outlast the
    // application, whose time component holds the objects referring to them.
    int storedDay = 0;
    int reports = 0;
    support::HeadlessApp app;
    std::unique_ptr<engine::core::FixedClock> ownClock =
        std::make_unique<engine::core::FixedClock>(UtcMillis(2024, 3, 5, 12));
    // Bound before the pointer is moved into the override. The move changes the owner but not the
    // address, so this reference stays valid and remains the way to set the clock.
    engine::core::FixedClock& clock = *ownClock;
    // Over the harness's clock, which moves with the frames; this one moves only when told.
    engine::core::ClockOverride clockOverride{std::move(ownClock), Cet()};
    TimeComponent& time = engine::core::GameObject::Create("Time").AddComponent<TimeComponent>();
};

// The stored day starts at 0, below any day number of 2024, so the first pass reports a change and
// stores today. The next five passes find the same day and stay quiet.
TEST_F(CheckDayTest, AFreshInstallCountsTheFirstPassAsADayChange) {
    time.StartCheckDay();
    EXPECT_EQ(reports, 1) << "the first pass runs at once";
    EXPECT_EQ(storedDay, DayNumber(2024, 3, 5));
    Seconds(5);
    EXPECT_EQ(reports, 1);
}

// The stored day is today, so the start reports nothing and the one report must come from the turn
// of the local date.
TEST_F(CheckDayTest, TheDayTurnsAtLocalMidnight) {
    storedDay = DayNumber(2024, 3, 5);
    SetLocal(2024, 3, 5, 23, 59);
    time.StartCheckDay();
    EXPECT_EQ(reports, 0);
    // 00:30 local on the 6th is still the 5th in UTC.
    SetLocal(2024, 3, 6, 0, 30);
    Seconds(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(storedDay, DayNumber(2024, 3, 6));
    // UTC midnight brings nothing new.
    SetLocal(2024, 3, 6, 1, 30);
    Seconds(2);
    EXPECT_EQ(reports, 1);
}

// The stored day moves straight from the 5th to the 8th in one pass, so the days in between get no
// reports of their own.
TEST_F(CheckDayTest, SeveralDaysAwayMakeOneReport) {
    storedDay = DayNumber(2024, 3, 5);
    time.StartCheckDay();
    SetLocal(2024, 3, 8, 9);
    Seconds(3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(storedDay, DayNumber(2024, 3, 8));
}

// Only a day later than the stored one counts. On the 1st the stored 5th must stay; if it were
// overwritten, returning to the 5th would be reported a second time. On the 5th the days are
// equal, and the 6th is the first to be later.
TEST_F(CheckDayTest, AClockSetBackMakesNoReportUntilADayAfterTheStoredOne) {
    storedDay = DayNumber(2024, 3, 5);
    time.StartCheckDay();
    SetLocal(2024, 3, 1, 9);
    Seconds(2);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(storedDay, DayNumber(2024, 3, 5));
    SetLocal(2024, 3, 5, 23);
    Seconds(2);
    EXPECT_EQ(reports, 0);
    SetLocal(2024, 3, 6, 0);
    Seconds(2);
    EXPECT_EQ(reports, 1);
}

// The clock moves two days ahead, which would bring a report if the routine still ran after its
// object was switched off.
TEST_F(CheckDayTest, TheCheckStopsWithItsObject) {
    storedDay = DayNumber(2024, 3, 5);
    time.StartCheckDay();
    time.gameObject().SetActive(false);
    SetLocal(2024, 3, 7, 9);
    Seconds(2);
    EXPECT_EQ(reports, 0);
}

// The two warnings are one for the missing store and one for the missing listener. Several passes
// run in three seconds, so repeated warnings would raise the count above 2.
TEST(TimeComponentUnwiredTest, WithoutItsStoreAndListenerTheClockWarnsOnceAndGoesOn) {
    support::HeadlessApp app;
    auto& time = engine::core::GameObject::Create("Time").AddComponent<TimeComponent>();
    time.StartCheckDay();
    app.StepSeconds(3);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no TimeDay store"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no listener"));
}

}  // namespace
