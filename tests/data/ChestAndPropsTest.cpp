/*
 * Runs the chest and prop records through the player data manager and checks what they store, pay,
 * fire and log. A typical test stores a setting as text, calls InitPlayerData to load it, acts on
 * the record and then compares the stored text and the balances with exact values. Stored state
 * has to be in place before InitPlayerData, because the tests rely on that call to pick it up. The
 * clock is moved by hand, so the limits of a chest period are tested to the second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/MainUIChestBarValueChangeEventArg.h"
#include "engine/core/Log.h"
#include "tests/data/PlayerRecordsFixture.h"

namespace {

using data_testing::newYear;
using data_testing::PlayerRecordsTest;
using engine::core::LogLevel;

// Builds the expected text with the record's own serialiser, so a comparison covers the derived
// flags as well as these four values. It cannot notice a change of the format itself; the tests
// with literal JSON pin member names and order.
std::string State(int box, std::int64_t start, int pending, int banked) {
    return JsonRecord::ToText(MainUIChestUtil{box, start, pending, banked});
}

// The shipped chest: box 1 pays 100 coins for 10 blocks within 86,400 s, box 2 two place props for
// 15, ..., box 5 three refresh props for 30.
class Chest : public PlayerRecordsTest {
protected:
    // Has to run before InitPlayerData. The tests that need a given box, start or count store it
    // first and then load.
    void StoreState(int box, std::int64_t start, int pending, int banked) {
        Store(PlayerSettingEnum::MainUIChestReward, State(box, start, pending, banked));
    }
    MainUIChest& chest() { return manager->mainUIChestInfo; }
};

TEST_F(Chest, AFirstStartStoresBoxOneFromNow) {
    manager->InitPlayerData();
    // Written out in full on purpose: this pins the member names, their order and the three
    // derived flags, which a comparison with State would take from the code under test.
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward),
              R"({"CanGetAward":false,"CanFinishAward":false,"Finished":false,"curBoxId":1,"recordStartTime":1767225600,"gameGetCount":0,"curGetCount":0})");
    // No second of the 86,400 has passed, so the whole period is shown, as 24 hours and 0 minutes.
    EXPECT_EQ(chest().GetTimeFormat(), "24h0m");
}

// The three flags are stored as true, but after one more block Finished is written as false, so it
// was worked out anew. The other two are true on their own merit: 10 banked blocks reach box 1's
// 10, and 5 pending plus 10 banked make 15.
TEST_F(Chest, TheStoredFlagsAreWrittenAsTheyEvaluateAndIgnoredWhenRead) {
    Store(PlayerSettingEnum::MainUIChestReward,
          std::string(R"({"CanGetAward":true,"CanFinishAward":true,"Finished":true,"curBoxId":1,"recordStartTime":1767225600,"gameGetCount":4,"curGetCount":10})"));
    manager->InitPlayerData();
    ASSERT_TRUE(chest().chestUtil);
    EXPECT_EQ(chest().chestUtil->gameGetCount, 4);
    chest().AddTempCollectNum(1);
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward),
              R"({"CanGetAward":true,"CanFinishAward":true,"Finished":false,"curBoxId":1,"recordStartTime":1767225600,"gameGetCount":5,"curGetCount":10})");
}

// The sum of pending and banked decides an expiry, not the banked count alone. In the first case 5
// + 7 = 12 reaches 10 and box 1 adds 100 coins to the starting 100; in the second 2 + 7 = 9 falls
// short and the balance stays at 100.
struct ExpiryCase {
    const char* name;
    int pending;
    int banked;
    int coinsAfter;
};

class Expiry : public Chest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(Expiry, PaysABoxWhoseCountIsReachedAndRestartsAtBoxOneWithNothing) {
    const ExpiryCase& c = GetParam();
    // The start lies exactly one full period back, so the period is already over when the record
    // is loaded, without a tick.
    StoreState(1, Now() - 86400, c.pending, c.banked);
    // A reference to a running counter, taken before the load so that an event fired during
    // InitPlayerData is counted too.
    int& redraws = CountEvents(MainUIChestBarValueChangeEventArg::EventId());
    manager->InitPlayerData();
    // The frame comes before the checks because the redraw count and the cleared gains both depend
    // on the event having been delivered.
    app.StepFrames(1);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Coins), c.coinsAfter);
    // Both counts restart at 0 even in the paid case. The 2 blocks above 10 are dropped here,
    // while a claim carries its surplus to the next box.
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(1, newYear, 0, 0));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(manager->coinInfo.effectCount, 0) << "the progress event clears the unshown gains";
}

INSTANTIATE_TEST_SUITE_P(Chest, Expiry,
                         ::testing::Values(ExpiryCase{"TwelveOfTenIsPaid", 5, 7, 200},
                                           ExpiryCase{"NineOfTenIsLost", 2, 7, 100}),
                         [](const auto& info) { return info.param.name; });

// One second before the limit the tick leaves the 10 pending blocks alone. At 86,400 s it pays box
// 1, which takes the coins from 100 to 200, and a new period starts at that second. The blocks
// were never banked, so this also shows that pending ones count at expiry.
TEST_F(Chest, TheTickExpiresThePeriodAtItsLastSecond) {
    manager->InitPlayerData();
    chest().AddTempCollectNum(10);
    At(newYear + 86399);
    manager->UpdateBySecond();
    EXPECT_EQ(chest().chestUtil->gameGetCount, 10);
    At(newYear + 86400);
    manager->UpdateBySecond();
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(1, newYear + 86400, 0, 0));
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Coins), 200);
    EXPECT_TRUE(app.Host().CountOf("logEvent") >= 1);
}

// The last three members are balances after the claim, not amounts paid: coins start at 100 and
// the props at 1 each. placeAfter is read from prop id 2 and refreshAfter from prop id 3.
struct ClaimCase {
    const char* name;
    int box;
    int banked;
    std::string stateAfter;
    int coinsAfter;
    int placeAfter;
    int refreshAfter;
};

class Claim : public Chest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claim, PaysMovesOnCarriesTheSurplusAndKeepsThePeriodsStart) {
    const ClaimCase& c = GetParam();
    // A start 100 s in the past tells a kept period from a restarted one; with a start of newYear
    // both would store the same value.
    StoreState(c.box, newYear - 100, 0, c.banked);
    manager->InitPlayerData();
    chest().GetReward();
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), c.stateAfter);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Coins), c.coinsAfter);
    EXPECT_EQ(manager->propInfo.GetPropNum(2), c.placeAfter);
    EXPECT_EQ(manager->propInfo.GetPropNum(3), c.refreshAfter);
}

// Thirteen of 10 leaves 3 for box 2 and pays 100 coins. Box 5 uses up its 30, wraps to box 1 and
// raises the refresh props from 1 to 4. Box 2 needs 15, so with 14 banked the claim changes
// neither the state nor a balance.
INSTANTIATE_TEST_SUITE_P(Chest, Claim,
                         ::testing::Values(ClaimCase{"ThirteenOfTen", 1, 13, State(2, newYear - 100, 0, 3), 200, 1, 1},
                                           ClaimCase{"LastBoxWraps", 5, 30, State(1, newYear - 100, 0, 0), 100, 1, 4},
                                           ClaimCase{"NotEnoughBanked", 2, 14, State(2, newYear - 100, 0, 14), 100, 1, 1}),
                         [](const auto& info) { return info.param.name; });

// At level 12 opening the home screen leaves the record as it is. At 13 the start moves to now,
// box and counts are kept, and MainChestOpen is stored, after which a later opening has no effect
// on the start.
TEST_F(Chest, TheFirstHomeScreenAtLevelThirteenRestartsThePeriodOnce) {
    StoreState(2, newYear - 500, 3, 4);
    manager->InitPlayerData();
    Store(PlayerSettingEnum::LevelId, 12);
    chest().Opened();
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(2, newYear - 500, 3, 4));
    Store(PlayerSettingEnum::LevelId, 13);
    chest().Opened();
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(2, newYear, 3, 4));
    EXPECT_TRUE(Read<bool>(PlayerSettingEnum::MainChestOpen));
    // Time moves on by 50 s so that a second restart would show up as a start of newYear + 50.
    At(newYear + 50);
    chest().Opened();
    EXPECT_EQ(chest().chestUtil->recordStartTime, newYear);
}

// levelAdvanced says whether the stored level grew between entering and leaving the game. It is
// separate from isSuccess because a visit can win one level and lose the next.
struct VisitCase {
    const char* name;
    bool levelAdvanced;
    bool isSuccess;
    int gameType;
    bool settlement;
    bool settlementChallenge;
};

class Visit : public Chest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(Visit, SetsTheFlagsOfWhatTheHomeScreensShow) {
    const VisitCase& c = GetParam();
    Store(PlayerSettingEnum::LevelId, 5);
    // Called before LevelId changes, since the flags set on exit depend on whether the level moved
    // during the visit.
    chest().OnStartLevelGame();
    if (c.levelAdvanced) Store(PlayerSettingEnum::LevelId, 6);
    chest().OnExitGame(c.isSuccess, c.gameType);
    EXPECT_EQ(chest().btnSuccesss, c.isSuccess);
    EXPECT_EQ(chest().settlement, c.settlement);
    EXPECT_EQ(chest().settlementChallenge, c.settlementChallenge);
}

// The settlement flag is set for a lost last game if the level went from 5 to 6 in the visit. A
// won game of type 1 sets settlementChallenge instead, and its lost counterpart sets neither.
INSTANTIATE_TEST_SUITE_P(Chest, Visit,
                         ::testing::Values(VisitCase{"LevelWon", true, true, 0, true, false},
                                           VisitCase{"LostAfterOneWonInTheVisit", true, false, 0, true, false},
                                           VisitCase{"Lost", false, false, 0, false, false},
                                           VisitCase{"DailyWon", false, true, 1, false, true},
                                           VisitCase{"DailyLost", false, false, 1, false, false}),
                         [](const auto& info) { return info.param.name; });

// The order follows a real visit: enter, collect, settle, leave, then show. Showing the gains
// moves the 12 pending blocks to the banked count; that reaches box 1's 10, so the box opens on
// screen. The stored box stays at 1 with all 12 banked, so opening it there is not yet a claim.
TEST_F(Chest, AfterALevelTheGainsAreShownAndTheBlocksBanked) {
    manager->InitPlayerData();
    chest().OnStartLevelGame();
    chest().AddTempCollectNum(12);
    manager->accountInfo.ClientSettlement();
    chest().OnExitGame(true, 0);
    chest().ReadyForShow();
    EXPECT_TRUE(chest().CheckShowCollectCountsAni());
    chest().CheckShowGetAwardAni();
    EXPECT_EQ(screenCalls, (std::vector<std::string>{"ready", "effect", "openbox"}));
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward),
              R"({"CanGetAward":true,"CanFinishAward":true,"Finished":false,"curBoxId":1,"recordStartTime":1767225600,"gameGetCount":0,"curGetCount":12})");
}

TEST_F(Chest, NothingIsShownWithoutGainsOrWithoutASettlement) {
    manager->InitPlayerData();
    chest().OnStartLevelGame();
    chest().OnExitGame(true, 0);
    chest().ReadyForShow();
    EXPECT_FALSE(chest().CheckShowCollectCountsAni()) << "a settlement without gains";
    manager->propInfo.GetFreeProp(1, 1);
    // No success and no level gained, as in the "Lost" visit, so the settlement flag is off. The
    // free prop is a gain waiting to be shown, yet it is not shown without that flag.
    chest().OnExitGame(false, 0);
    EXPECT_FALSE(chest().CheckShowCollectCountsAni()) << "gains without a settlement";
    chest().CheckShowGetAwardAni();
    EXPECT_TRUE(screenCalls.empty());
}

// A stored box that the table no longer knows must not block the chest. Its start and its 4 + 4
// blocks are given up together with the box.
TEST_F(Chest, AStoredBoxWithoutARowStartsBoxOneWithANewPeriod) {
    StoreState(9, newYear - 1000, 4, 4);
    manager->InitPlayerData();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "stored box 9 has no row"));
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(1, newYear, 0, 0));
}

TEST_F(Chest, AnEmptyChestTableLeavesTheChestIdleWithOneError) {
    // The empty table has to be written before LoadTables and loaded before InitPlayerData, or the
    // chest would start from the shipped rows.
    tables.Write("MainUIChestRewardsInfo", R"({"data":[]})");
    LoadTables();
    manager->InitPlayerData();
    // Taken after the load, so the one idle error is already included. Ticks, collected blocks and
    // a claim must then add none, or an idle chest would fill the log second by second.
    const int errors = app.Logs().Count(LogLevel::Error);
    EXPECT_EQ(LogCount(LogLevel::Error, "the chest stays idle"), 1);
    for (int second = 0; second < 3; ++second) manager->UpdateBySecond();
    chest().AddTempCollectNum(3);
    chest().GetReward();
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), errors);
    EXPECT_EQ(chest().GetTimeFormat(), "00:00");
}

// A day back puts now before the start. The start is kept, so the period lasts longer by the
// clock, and two ticks give a single warning.
TEST_F(Chest, AClockSetBackRunsThePeriodOnWithAWarning) {
    manager->InitPlayerData();
    At(newYear - 86400);
    manager->UpdateBySecond();
    manager->UpdateBySecond();
    EXPECT_EQ(Text(PlayerSettingEnum::MainUIChestReward), State(1, newYear, 0, 0));
    EXPECT_EQ(LogCount(LogLevel::Warning, "before the chest period's start"), 1);
}

class Props : public PlayerRecordsTest {
protected:
    PlayerPropInfo& props() { return manager->propInfo; }
};

// The literal text pins ids 1 to 4 with a count of 1 each, in that order, as a new player's
// record.
TEST_F(Props, AFirstStartStoresOneOfEachProp) {
    manager->InitPlayerData();
    EXPECT_EQ(Text(PlayerSettingEnum::PropInfos),
              R"({"propsArray":[{"id":1,"count":1},{"id":2,"count":1},{"id":3,"count":1},{"id":4,"count":1}]})");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "read PlayerSettingEnum.PropInfos"));
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(props().GetPropNum(id), 1);
}

TEST_F(Props, GainsOfOnePropAddUpAndAnyUseDropsThemAll) {
    manager->InitPlayerData();
    props().OnPropNumChange(2, 2);
    props().OnPropNumChange(2, 3);
    props().GetFreeProp(4, 1);
    // A change of 0 makes no entry, which is why two entries are expected and not three. The gains
    // of 2 and 3 share one entry of 5, and the count goes from 1 to 6.
    props().OnPropNumChange(1, 0);
    ASSERT_EQ(props().effectDatas.size(), 2u);
    EXPECT_EQ(props().effectDatas[0].id, 2);
    EXPECT_EQ(props().effectDatas[0].count, 5);
    EXPECT_EQ(props().GetPropNum(2), 6);
    // Using prop 1 also drops the waiting gains of props 2 and 4, not just those of the prop used.
    props().OnUseProp(1);
    EXPECT_TRUE(props().effectDatas.empty());
    EXPECT_EQ(props().GetPropNum(1), 0);
}

// The free prop leaves one waiting gain, so the test can tell a refused use from a real one, which
// would have cleared it.
TEST_F(Props, UsingAPropAtZeroChangesAndStoresNothing) {
    Store(PlayerSettingEnum::PropInfos, std::string(R"({"propsArray":[{"id":3,"count":0}]})"));
    manager->InitPlayerData();
    props().GetFreeProp(1, 1);
    const std::string stored = Text(PlayerSettingEnum::PropInfos);
    props().OnUseProp(3);
    EXPECT_EQ(Text(PlayerSettingEnum::PropInfos), stored);
    EXPECT_EQ(props().effectDatas.size(), 1u) << "no use, so the gains stay";
}

// Reading an unknown id gives 0 and adds no entry. The first gain then appends one that starts
// from the default count: 1 + 2 = 3, not 2.
TEST_F(Props, AMissingPropReadsZeroAndIsAppendedWithTheDefaultOneAdded) {
    Store(PlayerSettingEnum::PropInfos, std::string(R"({"propsArray":[{"id":1,"count":2}]})"));
    manager->InitPlayerData();
    EXPECT_EQ(props().GetPropNum(4), 0);
    props().GetFreeProp(4, 2);
    EXPECT_EQ(Text(PlayerSettingEnum::PropInfos), R"({"propsArray":[{"id":1,"count":2},{"id":4,"count":3}]})");
}

// InitPlayerData is left out on purpose. Refusing the change keeps the setting empty, so the later
// load still starts from what was stored.
TEST_F(Props, CountsChangedBeforeLoadingAreRefusedWithAnError) {
    props().OnPropNumChange(2, 1);
    EXPECT_EQ(props().GetPropNum(2), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "before the counts are loaded"));
    EXPECT_EQ(Text(PlayerSettingEnum::PropInfos), "");
}

}  // namespace
