#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "platform/INotificationHelper.h"

// A notification helper that schedules nothing: AddNotification gives back the id it was given.
class NotificationHelper final : public INotificationHelper, public engine::core::Object {
public:
    int AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute, int second,
                        int timeType, int loop, std::int64_t loopInterval) override;
    void RemoveNotification(int id) override;
};
