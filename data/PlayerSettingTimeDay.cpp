/*
 * Reads and writes the day through the settings component, held by a Ref that is tested before
 * each use, since the component may be gone by then; a write is then dropped with an error.
 */
#include "data/PlayerSettingTimeDay.h"

#include "engine/core/Log.h"

PlayerSettingTimeDay::PlayerSettingTimeDay(PlayerSettingComponent& settingComponent) : settings(settingComponent) {}

int PlayerSettingTimeDay::ReadTimeDay() {
    if (!settings) {
        engine::core::Log::Error("PlayerSettingTimeDay: the settings store is gone; TimeDay reads 0");
        return 0;
    }
    return settings->ReadSetting<int>(PlayerSettingEnum::TimeDay);
}

void PlayerSettingTimeDay::WriteTimeDay(int day) {
    if (!settings) {
        engine::core::Log::Error("PlayerSettingTimeDay: the settings store is gone; TimeDay is not kept");
        return;
    }
    settings->SaveSetting(PlayerSettingEnum::TimeDay, day);
}
