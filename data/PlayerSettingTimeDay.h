#pragma once

#include "app/TimeDayStore.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Ref.h"

// The clock's day record in the settings store, under TimeDay.
class PlayerSettingTimeDay : public TimeDayStore {
public:
    explicit PlayerSettingTimeDay(PlayerSettingComponent& settings);

    // 0 (the key's default) when the settings store is gone.
    int ReadTimeDay() override;
    void WriteTimeDay(int day) override;

private:
    engine::core::Ref<PlayerSettingComponent> settings;
};
