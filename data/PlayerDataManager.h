#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/CrossDayListener.h"
#include "data/AccountInfo.h"
#include "engine/framework/FrameworkComponent.h"

// Owns the player's records for the run and ticks them once a second of scaled time once
// InitPlayerData has run.
class PlayerDataManager : public engine::framework::FrameworkComponent {
public:
    PlayerDataManager();
    ~PlayerDataManager() override;

    AccountInfo accountInfo;
    bool initEnd = false;
    float updateBySecondTimer = 1.0f;

    // Loads the records with stored structure, then sets initEnd.
    void InitPlayerData();
    // The one-second steps, in the order they were added; an exception of one is logged and skips
    // the later steps of that second.
    void UpdateBySecond();
    void AddSecondStep(std::function<void()> step);
    // A new local day.
    void OnCrossDay();

    // The clock's listener that forwards a new day to the live manager.
    static std::unique_ptr<CrossDayListener> CreateCrossDayListener();

protected:
    void Update() override;

private:
    std::vector<std::function<void()>> secondSteps;
};
