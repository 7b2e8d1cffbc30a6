#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/CrossDayListener.h"
#include "data/AccountInfo.h"
#include "data/CoinInfo.h"
#include "data/FurnitureCoinInfo.h"
#include "data/InAppPurchaseInfo.h"
#include "data/Infinity.h"
#include "data/LiveInfo.h"
#include "data/MainUIChest.h"
#include "data/PigBankInfo.h"
#include "data/PlayerDailyInfo.h"
#include "data/PlayerPropInfo.h"
#include "data/TimeInfo.h"
#include "engine/framework/FrameworkComponent.h"

// Owns the player's records for the run and ticks them once a second of scaled time once
// InitPlayerData has run.
class PlayerDataManager : public engine::framework::FrameworkComponent {
public:
    PlayerDataManager();
    ~PlayerDataManager() override;

    AccountInfo accountInfo;
    PlayerDailyInfo playerDailyInfo;
    PlayerPropInfo propInfo;
    CoinInfo coinInfo;
    LiveInfo liveInfo;
    ::FurnitureCoinInfo FurnitureCoinInfo;
    TimeInfo timeInfo;
    Infinity infinity;
    PigBankInfo pigBankData;
    MainUIChest mainUIChestInfo;
    InAppPurchaseInfo inAppPurchaseInfo;
    bool initEnd = false;
    float updateBySecondTimer = 1.0f;

    // Loads the records with stored structure (the props before the chest, whose expiry may pay
    // props), then sets initEnd.
    void InitPlayerData();
    // The lives' regeneration, the chest's expiry, then the added steps in the order they were
    // added; an exception of one is logged and skips the later steps of that second.
    void UpdateBySecond();
    void AddSecondStep(std::function<void()> step);
    // A new local day: the daily data moves on, then the warning.
    void OnCrossDay();

    // The clock's listener that forwards a new day to the live manager.
    static std::unique_ptr<CrossDayListener> CreateCrossDayListener();

protected:
    void Update() override;

private:
    std::vector<std::function<void()>> secondSteps;
};
