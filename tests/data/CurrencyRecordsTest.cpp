/*
 * Tests coins, furniture coins, the piggy bank, the offer window and the purchase flags against
 * the stored settings. The tests write a balance straight into its setting, call the record and
 * read the setting back, without loading the player data first. Next to a stored balance runs
 * effectCount, the gains not yet shown on screen, which gains and costs change in different ways.
 * Events are counted after a stepped frame, and the offer tests set the clock by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/FlowerChangeEventArg.h"
#include "engine/core/Log.h"
#include "tests/data/PlayerRecordsFixture.h"

namespace {

using data_testing::PlayerRecordsTest;
using engine::core::LogLevel;

class Currencies : public PlayerRecordsTest {};

// accepted matters for costs alone; in the AddCoins cases it is not checked.
struct CoinCase {
    const char* name;
    int balance;
    int effectBefore;
    bool cost;  // CostCoins(amount), else AddCoins(amount)
    int amount;
    bool accepted;
    int balanceAfter;
    int effectAfter;
};

class CoinChanges : public Currencies, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinChanges, KeepTheBalanceAtZeroOrMoreAndTheUnshownGainsInStep) {
    const CoinCase& c = GetParam();
    Store(PlayerSettingEnum::Coins, c.balance);
    CoinInfo& coins = manager->coinInfo;
    // Set directly to a known value, so that a cost which clears the waiting gains can be told
    // from one that leaves them.
    coins.effectCount = c.effectBefore;
    if (c.cost)
        EXPECT_EQ(coins.CostCoins(c.amount), c.accepted);
    else
        coins.AddCoins(c.amount);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Coins), c.balanceAfter);
    EXPECT_EQ(coins.effectCount, c.effectAfter);
}

// The balance stops at 0 but the unshown gains do not: adding -50 at 30 stores 0 and leaves -50. A
// paid cost clears the waiting 40. A cost of 61 at 60 is refused and changes neither number, while
// 60 at 60 is paid in full.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinChanges,
    ::testing::Values(CoinCase{"AddTwenty", 30, 5, false, 20, true, 50, 25},
                      CoinCase{"AddMinusFiftyAtThirty", 30, 0, false, -50, true, 0, -50},
                      CoinCase{"CostSixtyAtSixty", 60, 40, true, 60, true, 0, 0},
                      CoinCase{"CostSixtyOneAtSixty", 60, 40, true, 61, false, 60, 40}),
    [](const auto& info) { return info.param.name; });

// With nothing stored the values come from the defaults. Other tests here build on them, such as
// the furniture gain that starts from 1.
TEST_F(Currencies, AFirstStartHasTheStartingBalances) {
    EXPECT_EQ(manager->coinInfo.CoinsNum(), 100);
    EXPECT_EQ(manager->FurnitureCoinInfo.FCoinsNum(), 1);
    EXPECT_EQ(manager->pigBankData.GetContainsCoinsNum(), 0);
}

// toast marks a refused cost: the screens then get a tip in place of the redraw event.
struct FurnitureCase {
    const char* name;
    int balance;
    int cost;
    int balanceAfter;
    bool toast;
};

class FurnitureCosts : public Currencies, public ::testing::WithParamInterface<FurnitureCase> {};

TEST_P(FurnitureCosts, SpendOnlyWhatTheBalanceCoversAndTellTheScreens) {
    const FurnitureCase& c = GetParam();
    Store(PlayerSettingEnum::FurnitureCoins, c.balance);
    // An arbitrary value other than 0. Unlike a paid coin cost, a furniture cost must leave it as
    // it is.
    manager->FurnitureCoinInfo.effectCount = 7;
    // Taken before the cost so that its event is counted; the frame below gives the event time to
    // arrive.
    int& redraws = CountEvents(FlowerChangeEventArg::EventId());
    manager->FurnitureCoinInfo.CostFCoins(c.cost);
    app.StepFrames(1);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::FurnitureCoins), c.balanceAfter);
    EXPECT_EQ(redraws, c.toast ? 0 : 1);
    EXPECT_EQ(screenCalls, c.toast ? std::vector<std::string>{"tip:Not enough furniture coins."}
                                   : std::vector<std::string>{});
    EXPECT_EQ(manager->FurnitureCoinInfo.effectCount, 7) << "a cost leaves the unshown gains";
}

// A cost equal to the balance is covered and leaves 0. A balance that is already negative is
// refused and kept at -4, not raised to 0.
INSTANTIATE_TEST_SUITE_P(FurnitureCoins, FurnitureCosts,
                         ::testing::Values(FurnitureCase{"FiveAtZero", 0, 5, 0, true},
                                           FurnitureCase{"FiveAtFive", 5, 5, 0, false},
                                           FurnitureCase{"FiveAtThree", 3, 5, 3, true},
                                           FurnitureCase{"TwoAtNegative", -4, 2, -4, true}),
                         [](const auto& info) { return info.param.name; });

// From the default 1 the balance goes to 10 and then stops at 0, as 10 - 30 would be negative.
// effectCount is not limited and ends at 9 - 30 = -21. Both calls fire, including the one that
// takes coins away.
TEST_F(Currencies, AFurnitureGainIsCountedStoredAndFiredAndNeverGoesBelowZero) {
    int& redraws = CountEvents(FlowerChangeEventArg::EventId());
    manager->FurnitureCoinInfo.AddFCoins(9);
    manager->FurnitureCoinInfo.AddFCoins(-30);
    app.StepFrames(1);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::FurnitureCoins), 0);
    EXPECT_EQ(manager->FurnitureCoinInfo.effectCount, -21);
    EXPECT_EQ(redraws, 2);
}

// With the screens uninstalled there is nothing to show the tip, so its text must still be found
// in the log.
TEST_F(Currencies, TheToastWithoutHomeScreensIsLoggedWithItsText) {
    PlayerDataScreens::Uninstall();
    Store(PlayerSettingEnum::FurnitureCoins, 0);
    manager->FurnitureCoinInfo.CostFCoins(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Not enough furniture coins."));
}

TEST_F(Currencies, APiggyBankDepositStopsAtTheTop) {
    // A deposit is 10 coins and the top is 480. From 470 it just fits, from 475 only 5 are added,
    // and at 480 the balance stays.
    const std::pair<int, int> cases[] = {{0, 10}, {470, 480}, {475, 480}, {480, 480}};
    for (const auto& [before, after] : cases) {
        Store(PlayerSettingEnum::PigBankCoinNum, before);
        EXPECT_FALSE(manager->pigBankData.OnSettleMent());
        EXPECT_EQ(Read<int>(PlayerSettingEnum::PigBankCoinNum), after) << "from " << before;
    }
}

// One settlement call does both steps: level 4 becomes 5 and the empty piggy bank receives its 10
// coins.
TEST_F(Currencies, AWonLevelPaysThePiggyBankAfterTheLevelMovesOn) {
    Store(PlayerSettingEnum::LevelId, 4);
    manager->accountInfo.ClientSettlement();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::LevelId), 5);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::PigBankCoinNum), 10);
}

// The 480 coins are added to the balance (20 + 480 = 500) and also to the gains still to be shown
// (5 + 480 = 485).
TEST_F(Currencies, OpeningTheFullPiggyBankEmptiesItIntoTheCoins) {
    Store(PlayerSettingEnum::PigBankCoinNum, 480);
    Store(PlayerSettingEnum::Coins, 20);
    manager->coinInfo.effectCount = 5;
    manager->pigBankData.OnOpenPigBank();
    EXPECT_EQ(Read<int>(PlayerSettingEnum::PigBankCoinNum), 0);
    EXPECT_EQ(Read<int>(PlayerSettingEnum::Coins), 500);
    EXPECT_EQ(manager->coinInfo.effectCount, 485);
}

// The offer window opens for 28,800 s at the start of every 288,000 s cycle.
class OfferWindow : public Currencies {};

TEST_F(OfferWindow, OpensAtTheFirstUseAndAgainAtTheNextCycle) {
    const std::int64_t start = Now();
    // The order matters, because a call may store a new start that later steps build on. At
    // 288,000 s the full window is open again but the old start still holds: had it moved, the
    // call one second later would give 28,799. The start moves at 288,001 s, and the last step
    // counts from there.
    const std::pair<std::int64_t, int> steps[] = {
        {0, 28800}, {28799, 1}, {28800, 0}, {288000, 28800}, {288001, 28800}, {288001 + 28799, 1}};
    InAppPurchaseInfo& purchase = manager->inAppPurchaseInfo;
    for (const auto& [offset, left] : steps) {
        At(start + offset);
        EXPECT_EQ(purchase.GetActivityTime(), left) << "at T + " << offset;
    }
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::InAppPurchaseActivityTime), start + 288001)
        << "the cycle restarted once it was over";
}

// The new cycle begins at the time of the call, not at a multiple of 288,000 s. Counted from the
// old start, 400,000 s would lie 112,000 s into the second cycle, long after its window had
// closed.
TEST_F(OfferWindow, AFirstCallLongAfterTheStoredStartRestartsTheCycle) {
    const std::int64_t start = Now();
    Store(PlayerSettingEnum::InAppPurchaseActivityTime, start);
    At(start + 400000);
    EXPECT_EQ(manager->inAppPurchaseInfo.GetActivityTime(), 28800);
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::InAppPurchaseActivityTime), start + 400000);
}

// The stored start moves back with the clock. A chest period in the same situation keeps its
// start, so the two records must not be treated alike.
TEST_F(OfferWindow, AClockSetBackBeforeTheStartStartsANewCycle) {
    const std::int64_t start = Now();
    EXPECT_EQ(manager->inAppPurchaseInfo.GetActivityTime(), 28800);
    At(start - 86400);
    EXPECT_EQ(manager->inAppPurchaseInfo.GetActivityTime(), 28800);
    EXPECT_EQ(Read<std::int64_t>(PlayerSettingEnum::InAppPurchaseActivityTime), start - 86400);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "before the offer cycle's start"));
}

// Reads the defaults first, false and stage 1, then checks that the setters write through to the
// stored keys.
TEST_F(Currencies, PurchaseFlagsReadAndStoreTheirKeys) {
    InAppPurchaseInfo& purchase = manager->inAppPurchaseInfo;
    EXPECT_FALSE(purchase.RemoveADS());
    EXPECT_EQ(purchase.InAppPurchaseStage(), 1);
    purchase.SetRemoveADS(true);
    purchase.SetInAppPurchaseStage(3);
    EXPECT_TRUE(Read<bool>(PlayerSettingEnum::RemoveADS));
    EXPECT_EQ(Read<int>(PlayerSettingEnum::InAppPurchaseStage), 3);
}

}  // namespace
