/*
 * Checks that the player records come back unchanged after a restart over the same settings
 * folder. The test changes the records through the manager, takes a snapshot of the stored values
 * as text, drops the entry object and the store, opens the folder again and compares a second
 * snapshot. It then checks that state held just in memory has started over. The entry object has
 * to go before the store it was built on, both at the restart and at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/data/PlayerRecordsFixture.h"
#include "tests/store/TempFolder.h"

namespace {

using data_testing::newYear;
using data_testing::PlayerRecordsTest;

class Restart : public PlayerRecordsTest {
protected:
    // Every stored value the records keep, as text.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> values;
        // The loops group the keys by type, because a key read as another type answers an empty
        // value. In the wrong loop it would look the same in both snapshots, and a lost value
        // would go unseen. A new stored key has to be added here by hand.
        for (const PlayerSettingEnum key :
             {PlayerSettingEnum::PropInfos, PlayerSettingEnum::MainUIChestReward, PlayerSettingEnum::DailyData,
              PlayerSettingEnum::MonthRewardData, PlayerSettingEnum::MonthRewardCards})
            values[PlayerSettingComponent::GetSettingKey(key)] = Text(key);
        for (const PlayerSettingEnum key :
             {PlayerSettingEnum::Coins, PlayerSettingEnum::FurnitureCoins, PlayerSettingEnum::PigBankCoinNum,
              PlayerSettingEnum::Lives, PlayerSettingEnum::LevelId, PlayerSettingEnum::SceneTipIdx,
              PlayerSettingEnum::InAppPurchaseStage})
            values[PlayerSettingComponent::GetSettingKey(key)] = std::to_string(Read<int>(key));
        for (const PlayerSettingEnum key : {PlayerSettingEnum::Ts, PlayerSettingEnum::InfinityLastTime,
                                            PlayerSettingEnum::InAppPurchaseActivityTime})
            values[PlayerSettingComponent::GetSettingKey(key)] = std::to_string(Read<std::int64_t>(key));
        for (const PlayerSettingEnum key : {PlayerSettingEnum::RemoveADS, PlayerSettingEnum::MainChestOpen})
            values[PlayerSettingComponent::GetSettingKey(key)] = Read<bool>(key) ? "true" : "false";
        return values;
    }
};

TEST_F(Restart, KeepsEveryValueAndStoredText) {
    engine::store::testing::TempFolder folder;
    // The fixture has already built an entry object over the app's own store; it makes way for one
    // over a store in the folder.
    DropEntry();
    std::unique_ptr<engine::store::PreferenceStore> store = engine::store::PreferenceStore::Open(folder.Path());
    BuildEntry(*store);
    manager->InitPlayerData();
    Store(PlayerSettingEnum::LevelId, 13);
    manager->mainUIChestInfo.Opened();
    manager->coinInfo.AddCoins(250);
    manager->FurnitureCoinInfo.AddFCoins(4);
    manager->accountInfo.ClientSettlement();
    manager->liveInfo.CostLive();
    manager->infinity.AddInfinityTime(600);
    manager->propInfo.GetFreeProp(2, 3);
    manager->mainUIChestInfo.AddTempCollectNum(6);
    manager->playerDailyInfo.OnNewDay();
    manager->playerDailyInfo.OnGetMonthAward(2026, 1, 0);
    manager->inAppPurchaseInfo.GetActivityTime();
    manager->inAppPurchaseInfo.SetRemoveADS(true);
    manager->inAppPurchaseInfo.SetInAppPurchaseStage(2);
    const std::map<std::string, std::string> before = Snapshot();
    // The time is newYear, where the fixture's clock starts, and gameGetCount is the 6 given to
    // AddTempCollectNum.
    EXPECT_EQ(before.at("MainUIChestReward"),
              R"({"CanGetAward":false,"CanFinishAward":false,"Finished":false,"curBoxId":1,"recordStartTime":1767225600,"gameGetCount":6,"curGetCount":0})");

    DropEntry();
    // Closed before the next line opens the folder: assigning alone would open the second store
    // while the first still exists.
    store.reset();
    store = engine::store::PreferenceStore::Open(folder.Path());
    BuildEntry(*store);
    manager->InitPlayerData();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(manager->propInfo.GetPropNum(2), 4);
    EXPECT_EQ(manager->mainUIChestInfo.chestUtil->gameGetCount, 6);
    EXPECT_TRUE(manager->propInfo.effectDatas.empty()) << "unshown gains live only in memory";
    EXPECT_EQ(manager->coinInfo.effectCount, 0);
    EXPECT_EQ(manager->liveInfo.notificationId, LiveInfo::NoNotification);
    EXPECT_EQ(manager->inAppPurchaseInfo.GetActivityTime(), 28800) << "the stored cycle start is read back";
    // The store is a local of this test and would be destroyed before the fixture, so the entry
    // object is dropped while its store is still there.
    DropEntry();
}

}  // namespace
