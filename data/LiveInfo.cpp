/*
 * Changes the stored number of lives, and with it the regeneration anchor Ts and the notification
 * for full lives. The count is read from the settings on each call; only the notification's id is
 * held in the object. CostLive schedules the notification, and FillLives or the next CostLive that
 * schedules one removes it by that id.
 */
#include "data/LiveInfo.h"

#include <algorithm>
#include <cstdint>

#include "data/GameConfig.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "platform/NotificationManager.h"

namespace {

constexpr const char* record = "LiveInfo";

}  // namespace

int LiveInfo::LivesNum() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::Lives) : 0;
}

bool LiveInfo::LiveFull() const { return LivesNum() > GameConfig::MaxLive - 1; }

void LiveInfo::AddLive() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    const int lives = LivesNum();
    // With a maximum of 5, going from 3 to 4 moves Ts one period on, while 4 to 5 leaves it. The
    // count itself is not capped here.
    if (lives + 1 <= GameConfig::MaxLive - 1) {
        const std::int64_t ts = settings->ReadSetting<std::int64_t>(PlayerSettingEnum::Ts);
        settings->SaveSetting(PlayerSettingEnum::Ts, ts + GameConfig::MSecondPerLive);
    }
    settings->SaveSetting(PlayerSettingEnum::Lives, lives + 1);
}

void LiveInfo::FillLives() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    settings->SaveSetting(PlayerSettingEnum::Lives, static_cast<int>(GameConfig::MaxLive));
    if (notificationId != NoNotification) {
        NotificationManager::RemoveNotification(notificationId);
        notificationId = NoNotification;
    }
}

void LiveInfo::CostLive() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!settings || !manager) return;
    if (manager->infinity.IsInfinity()) return;
    const int lives = LivesNum();
    if (lives <= 0) {
        PlayerDataScreens::ShowTip(PlayerRecords::Localize("体力不足"));
        return;
    }
    settings->SaveSetting(PlayerSettingEnum::Lives, lives - 1);
    // From 5 to 4 regeneration starts, so Ts becomes now; from 4 to 3 the running period keeps its
    // Ts. From 7 to 6 the lives are still full, so no notification is scheduled.
    if (lives == GameConfig::MaxLive)
        settings->SaveSetting(PlayerSettingEnum::Ts, PlayerRecords::Now());
    else if (lives - 1 > GameConfig::MaxLive - 1)
        return;
    if (notificationId != NoNotification) NotificationManager::RemoveNotification(notificationId);
    // A negative remainder counts as 0; 3725 splits into 1, 2 and 5.
    const int left = std::max(manager->timeInfo.GetLEftTime(), 0);
    notificationId = NotificationManager::AddNotification(
        PlayerRecords::Localize("Lives are full"), PlayerRecords::Localize("Go on your relaxing journey."),
        left / 3600, left % 3600 / 60, left % 60, 0, 0, 0);
}
