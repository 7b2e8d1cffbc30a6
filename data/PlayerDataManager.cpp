/*
 * Loads the player's records and then drives them with a one-second countdown that does nothing
 * until loading is complete. New days arrive through a separate listener, which passes them on to
 * the manager registered at that moment.
 */
#include "data/PlayerDataManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/FrameworkLog.h"

namespace {

class ManagerCrossDayListener final : public CrossDayListener {
public:
    void OnCrossDay() override {
        // Looked up for each event, so the listener keeps no pointer that could outlive the
        // manager.
        if (PlayerDataManager* manager = engine::framework::ComponentRegistry::GetComponent<PlayerDataManager>())
            manager->OnCrossDay();
        else
            engine::core::Log::Warning("PlayerDataManager: a new day, but no player data is there");
    }
};

}  // namespace

PlayerDataManager::PlayerDataManager() = default;
PlayerDataManager::~PlayerDataManager() = default;

void PlayerDataManager::InitPlayerData() {
    playerDailyInfo.Init();
    propInfo.InitPropInfo();
    mainUIChestInfo.Init();
    accountInfo.Init();
    initEnd = true;
}

void PlayerDataManager::Update() {
    if (!initEnd) return;
    if (updateBySecondTimer > 0) updateBySecondTimer -= engine::core::Time::deltaTime();
    if (updateBySecondTimer <= 0) {
        // Time past the second is not carried over: a frame of 2.5 seconds gives one tick, not
        // two.
        updateBySecondTimer = 1.0f;
        UpdateBySecond();
    }
}

void PlayerDataManager::UpdateBySecond() {
    try {
        timeInfo.liveTimeCount();
        mainUIChestInfo.CheckForFinish();
        // A step must not call AddSecondStep, because growing the vector would invalidate this
        // loop's iterators. A step that throws stays in the list and runs again next second.
        for (const std::function<void()>& step : secondSteps) step();
    } catch (const std::exception& error) {
        engine::framework::FrameworkLog::Error(error.what());
    }
}

void PlayerDataManager::AddSecondStep(std::function<void()> step) { secondSteps.push_back(std::move(step)); }

void PlayerDataManager::OnCrossDay() {
    playerDailyInfo.OnNewDay();
    engine::framework::FrameworkLog::Warning("oncross day");
}

std::unique_ptr<CrossDayListener> PlayerDataManager::CreateCrossDayListener() {
    return std::make_unique<ManagerCrossDayListener>();
}
