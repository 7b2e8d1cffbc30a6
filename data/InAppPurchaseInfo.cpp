#include "data/InAppPurchaseInfo.h"

#include <string>

#include "data/GameConfig.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* record = "InAppPurchaseInfo";
constexpr std::int64_t window = std::int64_t{GameConfig::InAppActivityTime} * 60;
constexpr std::int64_t cycle = (std::int64_t{GameConfig::InAppActivityTime} + GameConfig::InAppActivityIntervalTime) * 60;

}  // namespace

bool InAppPurchaseInfo::RemoveADS() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings && settings->ReadSetting<bool>(PlayerSettingEnum::RemoveADS);
}

void InAppPurchaseInfo::SetRemoveADS(bool value) {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::RemoveADS, value);
}

int InAppPurchaseInfo::InAppPurchaseStage() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::InAppPurchaseStage) : 1;
}

void InAppPurchaseInfo::SetInAppPurchaseStage(int value) {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::InAppPurchaseStage, value);
}

int InAppPurchaseInfo::GetActivityTime() {
    const std::int64_t now = PlayerRecords::Now();
    if (activityStartTime == 0) {
        PlayerSettingComponent* settings = PlayerRecords::Settings(record);
        activityStartTime = settings ? settings->ReadSetting<std::int64_t>(PlayerSettingEnum::InAppPurchaseActivityTime) : 0;
        if (activityStartTime == 0 || now - activityStartTime > cycle) StartCycle(now);
    }
    const std::int64_t elapsed = now - activityStartTime;
    if (elapsed < 0) {
        engine::core::Log::Warning("InAppPurchaseInfo: the clock is " + std::to_string(-elapsed) +
                                   " s before the offer cycle's start; a new cycle starts now");
        StartCycle(now);
    } else if (elapsed > cycle) {
        StartCycle(now);
    }
    const std::int64_t into = (now - activityStartTime) % cycle;
    return into < window ? static_cast<int>(window - into) : 0;
}

void InAppPurchaseInfo::StartCycle(std::int64_t now) {
    activityStartTime = now;
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::InAppPurchaseActivityTime, now);
}
