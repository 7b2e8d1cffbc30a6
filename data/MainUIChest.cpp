/*
 * Runs a timed chest whose state lives in chestUtil and is saved to the player's settings when it
 * changes. Init comes first, since the chest steps do nothing while chestUtil is empty. Blocks
 * collected in a level wait in gameGetCount; CheckShowCollectCountsAni banks them in curGetCount,
 * and GetReward pays once the banked blocks reach the box's count. CheckForFinish closes a period
 * that has run out. OnStartLevelGame and OnExitGame bracket a level and set the flags that gate
 * the showing of gains.
 */
#include "data/MainUIChest.h"

#include <any>
#include <string>

#include "app/MainUIChestBarValueChangeEventArg.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"

namespace {

constexpr const char* record = "MainUIChest";

// An empty table answers null like a missing one, so a non-null result has at least one row.
const ConfigTable<XlsxInfo::MainUIChestRewardsInfo>* Boxes() {
    const auto* config = engine::framework::ComponentRegistry::GetComponent<ConfigManager>();
    if (!config || !config->mainUIChestRewardsInfoDic || config->mainUIChestRewardsInfoDic->empty()) return nullptr;
    return config->mainUIChestRewardsInfoDic.get();
}

}  // namespace

void MainUIChest::Init() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    const auto* boxes = Boxes();
    if (!boxes) {
        engine::core::Log::Error("MainUIChest: the chest table is empty or not loaded; the chest stays idle");
        // Only the copy in memory is dropped; Save does nothing while it is empty, so the stored
        // state survives for a later Init.
        chestUtil.reset();
        return;
    }
    chestUtil = settings->ReadJson<MainUIChestUtil>(PlayerSettingEnum::MainUIChestReward);
    if (!chestUtil) {
        StartPeriod();
        Save();
        return;
    }
    // Checked before CheckForFinish, because a box without a row has 0 seconds left and would pass
    // for an expired period.
    if (!boxes->Contains(chestUtil->curBoxId)) {
        engine::core::Log::Error("MainUIChest: the stored box " + std::to_string(chestUtil->curBoxId) +
                                 " has no row in the chest table; box 1 starts a new period");
        StartPeriod();
        Save();
        return;
    }
    CheckForFinish();
}

void MainUIChest::Opened() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!settings || !manager || !chestUtil) return;
    if (manager->accountInfo.CurLevel() < 13 || settings->ReadSetting<bool>(PlayerSettingEnum::MainChestOpen)) return;
    // Only the start time moves; the box and its counts are kept. The setting saved below makes
    // later calls return early.
    chestUtil->recordStartTime = PlayerRecords::Now();
    Save();
    settings->SaveSetting(PlayerSettingEnum::MainChestOpen, true);
}

void MainUIChest::CheckForFinish() {
    if (!chestUtil) return;
    const std::int64_t left = chestUtil->GetLeftTime();
    if (left > 0) {
        const auto* box = chestUtil->Box();
        // A clock set back leaves more than the box's time; warned once per setback.
        if (box && left > box->time) {
            if (!warnedClockBack)
                engine::core::Log::Warning("MainUIChest: the clock is before the chest period's start; the period "
                                           "runs on from its stored start");
            warnedClockBack = true;
        } else {
            warnedClockBack = false;
        }
        return;
    }
    // Finish must run before StartPeriod, which drops the box and both counts. Exactly 0 seconds
    // left already counts as over.
    chestUtil->Finish();
    StartPeriod();
    Save();
    OnEvent();
}

void MainUIChest::AddTempCollectNum(int num) {
    if (!chestUtil) return;
    chestUtil->gameGetCount += num;
    Save();
}

void MainUIChest::OnStartLevelGame() {
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!manager) return;
    // Kept so that OnExitGame can tell whether the level rose during play.
    battleLevel = manager->accountInfo.CurLevel();
    manager->coinInfo.UpgradeEffect(0);
    manager->FurnitureCoinInfo.UpgradeEffect();
}

void MainUIChest::OnExitGame(bool isSuccess, int gameType) {
    btnSuccesss = isSuccess;
    if (gameType == 0) {
        PlayerDataManager* manager = PlayerRecords::Manager(record);
        // A level entered at 20 and left with CurLevel at 21 counts as settled even when isSuccess
        // is false.
        settlement = isSuccess || (manager && battleLevel < manager->accountInfo.CurLevel());
        settlementChallenge = false;
    } else {
        settlement = false;
        settlementChallenge = isSuccess;
    }
}

bool MainUIChest::HasGainsToShow() const {
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!manager) return false;
    return manager->coinInfo.effectCount > 0 || manager->FurnitureCoinInfo.effectCount > 0 ||
           (chestUtil && chestUtil->gameGetCount > 0) || !manager->propInfo.effectDatas.empty();
}

void MainUIChest::ReadyForShow() {
    if ((settlement || settlementChallenge) && HasGainsToShow()) PlayerDataScreens::ReadyForShowOfMain();
}

bool MainUIChest::CheckShowCollectCountsAni() {
    if (!(settlement || settlementChallenge) || !HasGainsToShow()) return false;
    PlayerDataScreens::ShowGetEffectOfMain();
    if (chestUtil && chestUtil->gameGetCount > 0) {
        // Banking is what lets CanGetAward turn true: with a count of 10, 8 banked and 3 pending
        // give 11. CheckShowGetAwardAni therefore sees these blocks only after this step.
        chestUtil->curGetCount += chestUtil->gameGetCount;
        chestUtil->gameGetCount = 0;
        Save();
    }
    return true;
}

void MainUIChest::CheckShowGetAwardAni() {
    if (chestUtil && chestUtil->CanGetAward()) PlayerDataScreens::OpenOpenBoxWindow();
}

void MainUIChest::GetReward() {
    if (!chestUtil || !chestUtil->CanGetAward()) return;
    const auto* boxes = Boxes();
    const MainUIChestUtil old = *chestUtil;
    // Relies on the table's ids running from 1 to its size without gaps. CanGetAward has already
    // proved that the table and the row exist.
    const int next = old.curBoxId == static_cast<int>(boxes->size()) ? 1 : old.curBoxId + 1;
    const int collectCount = old.Box()->collectCount;
    old.Finish();
    // Pending blocks are banked here too: 12 banked and 3 pending against a count of 10 leave 5
    // banked and none pending.
    chestUtil = MainUIChestUtil{next, old.recordStartTime, 0, old.gameGetCount + old.curGetCount - collectCount};
    Save();
    OnEvent();
}

void MainUIChest::OnEvent() {
    if (PlayerDataManager* manager = PlayerRecords::Manager(record)) {
        manager->coinInfo.UpgradeEffect(0);
        manager->FurnitureCoinInfo.UpgradeEffect();
    }
    if (auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>())
        events->Fire(std::any(), MainUIChestBarValueChangeEventArg::Create());
    else
        engine::core::Log::Error("MainUIChest: no event component to tell of the chest's progress");
}

void MainUIChest::Save() {
    if (!chestUtil) return;
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveJson(PlayerSettingEnum::MainUIChestReward, *chestUtil);
}

std::string MainUIChest::GetTimeFormat() const {
    return PlayerRecords::Duration(chestUtil ? chestUtil->GetLeftTime() : 0);
}

// Values follow the member order: box, start, pending, banked. Nothing is stored here, so callers
// save afterwards.
void MainUIChest::StartPeriod() { chestUtil = MainUIChestUtil{1, PlayerRecords::Now(), 0, 0}; }
