/*
 * Runs the daily records of the player manager against small tables and a clock set to one fixed
 * moment, then compares the stored settings as exact JSON text. A test usually stores settings or
 * writes tables first, then calls InitPlayerData, which turns them into the list of days, and only
 * then acts on a day, a box or the clock. Draws are made repeatable by seeding the shared random
 * source right before them. Refused actions are checked through the log and through settings that
 * stay unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/data/PlayerRecordsFixture.h"

namespace {

using data_testing::newYear;
using data_testing::PlayerRecordsTest;
using engine::core::LogLevel;

// Seconds, like newYear and the clock it is added to.
constexpr std::int64_t day = 86400;
// 2026-01-10 12:00 UTC.
constexpr std::int64_t tenth = newYear + 9 * day + 43200;

// One row per day from January 1, with ids counting from 1: id 31 is January 31, and id 32 has
// dayOfYear 31 and so becomes February 1. Everything after January counts as February, so the
// dates are real only up to 59 rows, which is February 28.
std::string DayRows(int count) {
    std::string rows;
    for (int id = 1; id <= count; ++id) {
        const int dayOfYear = id - 1;
        const int month = dayOfYear < 31 ? 1 : 2;
        const int dayOfMonth = dayOfYear < 31 ? dayOfYear + 1 : dayOfYear - 30;
        if (!rows.empty()) rows += ",";
        rows += R"({"id":)" + std::to_string(id) + R"(,"year":2026,"month":)" + std::to_string(month) +
                R"(,"day":)" + std::to_string(dayOfMonth) + R"(,"game":90001})";
    }
    return R"({"data":[)" + rows + "]}";
}

// The stored form of a list of days, where dayId is the position plus one: {2, 1} gives
// [{"state":2,"dayId":1},{"state":1,"dayId":2}], and no states give []. Tests compare it as text,
// so key order and the lack of spaces matter.
std::string States(const std::vector<int>& states) {
    std::string text;
    for (std::size_t i = 0; i < states.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"state":)") + std::to_string(states[i]) + R"(,"dayId":)" +
                std::to_string(i + 1) + "}";
    return "[" + text + "]";
}

// Daily rows from 2026-01-01, today the 10th; box 0 draws with weights 60/30/9/1, box 1 has only
// weights of 0; one card of each rank, its id its rank.
class Daily : public PlayerRecordsTest {
protected:
    Daily() : PlayerRecordsTest(tenth) {
        // Forty rows reach February 9, so it is today's date and not the end of the table that
        // cuts the list in most tests.
        tables.Write("DailyConfig", DayRows(40));
        // A box with index i uses the row with id i + 1.
        tables.Write("DailyBoxInfo", R"({"data":[
            {"id":1,"randomN":60,"randomR":30,"randomSR":9,"randomSSR":1},
            {"id":2,"randomN":0,"randomR":0,"randomSR":0,"randomSSR":0}]})");
        tables.Write("DailyLotteryInfo", R"({"data":[
            {"id":1,"rank":1},{"id":2,"rank":2},{"id":3,"rank":3},{"id":4,"rank":4}]})");
        LoadTables();
    }
    PlayerDailyInfo& daily() { return manager->playerDailyInfo; }

    // Seeds the random source so that the next draw from 1 to 100 gives r.
    static void SeedForDraw(int r) {
        // Tries seeds in turn until one gives r as its first draw; the upper bound 101 is itself
        // left out. FAIL only leaves this function, so a test whose search fails is marked as
        // failed but still runs on.
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            engine::core::Random::Seed(seed);
            if (engine::core::Random::Range(1, 101) == r) {
                // The check above has used up the first draw; seeding again makes r the next one.
                engine::core::Random::Seed(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << r;
    }
};

TEST_F(Daily, AFirstStartListsEveryDayUpToTodayOpen) {
    manager->InitPlayerData();
    EXPECT_EQ(Text(PlayerSettingEnum::DailyData), States({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardData), "[]");
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardCards), "[]");
}

// The states stored before loading and those expected afterwards, both by position, with today as
// the tenth day.
struct StoredDaysCase {
    const char* name;
    std::vector<int> stored;
    std::vector<int> listed;
};

class StoredDays : public Daily, public ::testing::WithParamInterface<StoredDaysCase> {};

TEST_P(StoredDays, KeepTheirStatesByPositionUpToToday) {
    Store(PlayerSettingEnum::DailyData, States(GetParam().stored));
    manager->InitPlayerData();
    EXPECT_EQ(Text(PlayerSettingEnum::DailyData), States(GetParam().listed));
}

// Eight stored days keep their states and two new ones join with state 2; of twelve, the last two
// are cut, which leaves a single 3 in tenth place.
INSTANTIATE_TEST_SUITE_P(
    Daily, StoredDays,
    ::testing::Values(StoredDaysCase{"EightOfTen", {1, 1, 2, 3, 1, 2, 2, 1}, {1, 1, 2, 3, 1, 2, 2, 1, 2, 2}},
                      StoredDaysCase{"TwelveBeyondToday", {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 3}},
                      StoredDaysCase{"None", {}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}),
    [](const auto& info) { return info.param.name; });

// Twelve stored days less the ten listed make the 2 in the warning.
TEST_F(Daily, StoredDaysBeyondTheListAreDroppedWithAWarning) {
    Store(PlayerSettingEnum::DailyData, States(std::vector<int>(12, 1)));
    manager->InitPlayerData();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "2 stored days lie beyond today's list"));
}

TEST_F(Daily, ADailyTableShorterThanTodayEndsTheListWithAnError) {
    // The constructor has already loaded forty rows, so the shorter table counts only after
    // another LoadTables.
    tables.Write("DailyConfig", DayRows(5));
    LoadTables();
    manager->InitPlayerData();
    EXPECT_EQ(daily().dailies.size(), 5u);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "dailyConfig not enough"));
}

// Three different faults: an object in place of a list, text that breaks off, and a word in a list
// of numbers. Each list falls back on its own and logs one error, hence the count of 3.
TEST_F(Daily, StoredListsThatDoNotReadStartAfresh) {
    Store(PlayerSettingEnum::DailyData, std::string(R"({"state":1,"dayId":1})"));
    Store(PlayerSettingEnum::MonthRewardData, std::string("[{"));
    Store(PlayerSettingEnum::MonthRewardCards, std::string(R"(["five"])"));
    manager->InitPlayerData();
    EXPECT_EQ(Text(PlayerSettingEnum::DailyData), States(std::vector<int>(10, 2)));
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardData), "[]");
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardCards), "[]");
    EXPECT_EQ(LogCount(LogLevel::Error, "JSON that does not read"), 3);
}

// Days count from 1, so unlocking day 3 sets the third entry to 3 and finishing day 10 sets the
// tenth to 1. Days 0 and 11 lie just outside the list on either side and must leave the stored
// text as it was.
TEST_F(Daily, ADayIsUnlockedAndFinishedOnlyWhenListed) {
    manager->InitPlayerData();
    daily().OnUnLockDay(3);
    daily().OnFinishDay(10);
    const std::string stored = Text(PlayerSettingEnum::DailyData);
    EXPECT_EQ(stored, States({2, 2, 3, 2, 2, 2, 2, 2, 2, 1}));
    daily().OnFinishDay(0);
    daily().OnUnLockDay(11);
    EXPECT_EQ(Text(PlayerSettingEnum::DailyData), stored);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "cannot finish day 0"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "cannot unlock day 11"));
}

TEST_F(Daily, ANewDayMovesTheTipOnAndListsTheNewDay) {
    daily().OnNewDay();
    EXPECT_EQ(daily().GetTipIdx(), 1);
    EXPECT_TRUE(daily().dailies.empty()) << "not loaded yet: nothing to rebuild";
    manager->InitPlayerData();
    daily().OnFinishDay(10);
    // The clock has to move before OnCrossDay, since the list is rebuilt up to the current day;
    // the eleventh entry comes from this step, while day 10 keeps its finished state.
    At(tenth + day);
    manager->OnCrossDay();
    EXPECT_EQ(daily().GetTipIdx(), 2);
    EXPECT_EQ(Text(PlayerSettingEnum::DailyData), States({2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "oncross day"));
}

// r is the number drawn, collected holds the card ids already owned, and card is the expected id,
// where 0 means that no card was given.
struct DrawCase {
    const char* name;
    int r;
    std::vector<int> collected;
    int card;
};

class Draw : public Daily, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Draw, TakesTheRankOfTheDrawOrTheNextLowerOneWithACardLeft) {
    manager->InitPlayerData();
    daily().cardsCollect = GetParam().collected;
    // Must come directly before the draw, because any other use of the random source in between
    // would take the chosen number.
    SeedForDraw(GetParam().r);
    EXPECT_EQ(daily().GetRandomCard(0), GetParam().card);
}

// Weights 60/30/9/1 add up to the bounds 60, 90, 99 and 100. A 95 thus lands in SR; with card 3
// owned it falls to card 2, and with cards 1 to 3 owned nothing is left below, so the result is 0.
// The search never goes upwards, as the draw of 10 shows.
INSTANTIATE_TEST_SUITE_P(Daily, Draw,
                         ::testing::Values(DrawCase{"SixtyIsN", 60, {}, 1}, DrawCase{"SixtyOneIsR", 61, {}, 2},
                                           DrawCase{"NinetyNineIsSR", 99, {}, 3}, DrawCase{"HundredIsSSR", 100, {}, 4},
                                           DrawCase{"SRExhaustedFallsToR", 95, {3}, 2},
                                           DrawCase{"NExhaustedNeverRisesToR", 10, {1}, 0},
                                           DrawCase{"AllBelowExhausted", 95, {1, 2, 3}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Daily, ABoxOpensOnceAndItsCardIsKeptAndShown) {
    manager->InitPlayerData();
    SeedForDraw(61);
    daily().OnGetMonthAward(2026, 1, 0);
    // The same year, month and index again: no second screen call, entry or card may follow. The
    // 61 drawn for the first opening is an R, hence card 2.
    daily().OnGetMonthAward(2026, 1, 0);
    EXPECT_EQ(screenCalls, std::vector<std::string>{"dailybox:0:2"});
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardData), R"([{"Year":2026,"Month":1,"GetIndex":[0]}])");
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardCards), "[2]");
}

struct EmptyBoxCase {
    const char* name;
    int index;
    const char* error;
};

class EmptyBox : public Daily, public ::testing::WithParamInterface<EmptyBoxCase> {};

// The index is recorded even though no card comes out, so the box is used up. Two errors are
// expected, a general one and one naming the cause.
TEST_P(EmptyBox, CountsAsOpenedWithoutACard) {
    manager->InitPlayerData();
    daily().OnGetMonthAward(2026, 3, GetParam().index);
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardData),
              R"([{"Year":2026,"Month":3,"GetIndex":[)" + std::to_string(GetParam().index) + "]}]");
    EXPECT_EQ(Text(PlayerSettingEnum::MonthRewardCards), "[]");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "box is empty"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, GetParam().error));
    EXPECT_TRUE(screenCalls.empty());
}

// Index 1 finds row 2, whose weights are all 0; index 5 looks for row 6, which the table lacks.
INSTANTIATE_TEST_SUITE_P(Daily, EmptyBox,
                         ::testing::Values(EmptyBoxCase{"WeightsAllZero", 1, "do not sum to a usable total"},
                                           EmptyBoxCase{"NoRow", 5, "DailyBoxInfo has no row of id 6"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
