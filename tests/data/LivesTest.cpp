/*
 * Tests how lives are spent, regained and displayed, with time given by the fixture's clock and
 * the host's notification calls recorded. The number of lives and the anchor Ts, the moment from
 * which the next life is counted, are settings that the tick, CostLive and the countdown all
 * share. A running period of unlimited lives overrides both spending and the countdown. Tests set
 * these values, move the clock or tick by hand, and read the settings back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostValue.h"
#include "tests/data/PlayerRecordsFixture.h"

namespace {

using data_testing::PlayerRecordsTest;
using engine::core::LogLevel;
using engine::host::HostValue;

class Lives : public PlayerRecordsTest {
protected:
    // tsAgo is how many seconds the anchor lies in the past. A negative value puts it in the
    // future, which is what a clock set back looks like.
    void SetLives(int lives, std::int64_t tsAgo) {
        Store(PlayerSettingEnum::Lives, lives);
        Store(PlayerSettingEnum::Ts, Now() - tsAgo);
    }
    // The full argument lists in the order of the calls, so a test checks the number, order and
    // contents of the notifications at once.
    std::vector<std::vector<HostValue>> Scheduled() {
        std::vector<std::vector<HostValue>> calls;
        for (const auto& call : app.Host().CallsTo("addNotification")) calls.push_back(call.arguments);
        return calls;
    }
    std::vector<int> Removed() {
        std::vector<int> ids;
        for (const auto& call : app.Host().CallsTo("removeNotification")) ids.push_back(call.arguments[0].AsInt32());
        return ids;
    }
    // Hour, minute and second are the time left until the lives are full, not a time of day.
    static std::vector<HostValue> Notification(int id, int hour, int minute, int second) {
        return {id, "Your lives are full!", "Go on your relaxing journey.", hour, minute, second, 0, 0,
                std::int64_t{0}};
    }
};

// The lives and age of the anchor before one tick, and what is expected after it.
struct RegenerationCase {
    const char* name;
    int lives;
    std::int64_t tsAgo;
    int livesAfter;
    // How far the anchor moved forward.
    std::int64_t tsMoved;
};

class Regeneration : public Lives, public ::testing::WithParamInterface<RegenerationCase> {};

TEST_P(Regeneration, BringsBackWholePeriodsUpToFiveAndMovesTheAnchorBelowFive) {
    const RegenerationCase& c = GetParam();
    SetLives(c.lives, c.tsAgo);
    // Read before the tick, which may move it.
    const std::int64_t ts = Read<std::int64_t>(PlayerSettingEnum::Ts);
    manager->UpdateBySecond();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), c.livesAfter);
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::Ts), ts + c.tsMoved);
}

// A life takes 1800 seconds. 4000 seconds hold two periods, so 3 lives become 5, but the anchor
// moves only for the step to 4 and not for the one that reaches five: 1800. From 2 lives it moves
// for the steps to 3 and 4, which makes 3600. An anchor in the future changes neither value.
INSTANTIATE_TEST_SUITE_P(Lives, Regeneration,
                         ::testing::Values(RegenerationCase{"ThreeAfter4000", 3, 4000, 5, 1800},
                                           RegenerationCase{"TwoAfter100000", 2, 100000, 5, 3600},
                                           RegenerationCase{"FourJustBeforeAPeriod", 4, 1799, 4, 0},
                                           RegenerationCase{"ZeroAfterOnePeriod", 0, 1800, 1, 1800},
                                           RegenerationCase{"ClockSetBackADay", 3, -86400, 3, 0},
                                           RegenerationCase{"FullStaysFull", 5, 100000, 5, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Lives, TheTickRunsOnlyOnceThePlayerDataIsLoaded) {
    // One life is already due, so only the missing player data can hold back the first frame's
    // tick.
    SetLives(3, 1800);
    app.StepFrame(1.0);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 3);
    manager->InitPlayerData();
    app.StepFrame(1.0);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 4);
}

TEST_F(Lives, AClockSetBackIsWarnedOnceWhileItLasts) {
    SetLives(3, -86400);
    manager->UpdateBySecond();
    manager->UpdateBySecond();
    EXPECT_EQ(LogCount(LogLevel::Warning, "before the lives' anchor"), 1);
}

// The first life spent starts the anchor at the current time, with one life to regain: 30 minutes.
// Ten seconds later two are missing, so 2 * 1800 - 10 = 3590 seconds remain, which is 59:50. The
// earlier notification is removed, since its time is no longer right.
TEST_F(Lives, EachSpentLifeMovesTheLivesFullNotification) {
    LiveInfo& lives = manager->liveInfo;
    lives.CostLive();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 4);
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::Ts), Now());
    // Kept because the next CostLive replaces the id.
    const int first = lives.notificationId;
    At(Now() + 10);
    lives.CostLive();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 3);
    EXPECT_EQ(Scheduled(), (std::vector<std::vector<HostValue>>{Notification(first, 0, 30, 0),
                                                                Notification(lives.notificationId, 0, 59, 50)}));
    EXPECT_EQ(Removed(), std::vector<int>{first});
    EXPECT_NE(lives.notificationId, first);
}

// Filling up leaves the anchor alone and resets the id to NoNotification, which is why a second
// FillLives has nothing to remove.
TEST_F(Lives, FillingTheLivesTakesBackTheNotificationOfThisRun) {
    LiveInfo& lives = manager->liveInfo;
    lives.CostLive();
    const int id = lives.notificationId;
    const std::int64_t ts = Read<std::int64_t>(PlayerSettingEnum::Ts);
    lives.FillLives();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 5);
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::Ts), ts);
    EXPECT_EQ(Removed(), std::vector<int>{id});
    EXPECT_EQ(lives.notificationId, LiveInfo::NoNotification);
    lives.FillLives();
    EXPECT_EQ(Removed().size(), 1u) << "nothing more to take back";
}

TEST_F(Lives, NoLifeIsSpentWhileUnlimitedOrWithNoneLeft) {
    manager->infinity.AddInfinityTime(60);
    manager->liveInfo.CostLive();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 5);
    // Exactly the end of the 60 unlimited seconds, when spending counts again; with 0 lives it
    // shows a tip, and the number does not go below zero.
    At(Now() + 60);
    Store(PlayerSettingEnum::Lives, 0);
    manager->liveInfo.CostLive();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Lives), 0);
    EXPECT_EQ(screenCalls, std::vector<std::string>{"tip:You have no lives left."});
    EXPECT_TRUE(Scheduled().empty());
}

struct CountdownCase {
    const char* name;
    int lives;
    std::int64_t tsAgo;
    std::int64_t infiniteLeft;  // 0: no unlimited lives
    std::string text;
};

class Countdown : public Lives, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, ShowsTheUnlimitedTimeMaxOrTheTimeToTheNextLife) {
    const CountdownCase& c = GetParam();
    SetLives(c.lives, c.tsAgo);
    if (c.infiniteLeft > 0) Store(PlayerSettingEnum::InfinityLastTime, Now() + c.infiniteLeft);
    EXPECT_EQ(manager->timeInfo.getTime(), c.text);
}

// With 600 of 1800 seconds gone, 1200 remain: 20:00. At 2000 the period is over but no tick has
// added the life yet, so the text stops at 00:00 instead of going negative. 5400 unlimited seconds
// read 1h30m, whatever the lives are.
INSTANTIATE_TEST_SUITE_P(Lives, Countdown,
                         ::testing::Values(CountdownCase{"FullShowsMax", 5, 0, 0, "Max"},
                                           CountdownCase{"FourAfter600", 4, 600, 0, "20:00"},
                                           CountdownCase{"BeforeTheTickCatchesUp", 4, 2000, 0, "00:00"},
                                           CountdownCase{"Unlimited", 2, 600, 5400, "1h30m"}),
                         [](const auto& info) { return info.param.name; });

// timeTxt holds the last ordinary countdown; the text for unlimited time is returned without
// replacing it.
TEST_F(Lives, TheCountdownTextIsKeptButNotTheUnlimitedOne) {
    SetLives(4, 600);
    manager->timeInfo.getTime();
    Store(PlayerSettingEnum::InfinityLastTime, Now() + 5400);
    manager->timeInfo.getTime();
    EXPECT_EQ(manager->timeInfo.timeTxt, "20:00");
}

// An end that has passed is not extended: the new time runs from now. One still 100 seconds ahead
// is, so adding 3600 gives now + 3700.
TEST_F(Lives, UnlimitedLivesEndAtTheirLastSecondAndExtendFromTheRunningEnd) {
    Infinity& infinity = manager->infinity;
    const std::int64_t now = Now();
    Store(PlayerSettingEnum::InfinityLastTime, now);
    EXPECT_FALSE(infinity.IsInfinity()) << "at the exact end second";
    EXPECT_EQ(infinity.GetDesc(), "00:00");
    Store(PlayerSettingEnum::InfinityLastTime, now - 5);
    infinity.AddInfinityTime(3600);
    EXPECT_EQ(infinity.GetEndTime(), now + 3600);
    Store(PlayerSettingEnum::InfinityLastTime, now + 100);
    infinity.AddInfinityTime(3600);
    EXPECT_EQ(infinity.GetEndTime(), now + 3700);
    EXPECT_TRUE(infinity.IsInfinity());
}

}  // namespace
