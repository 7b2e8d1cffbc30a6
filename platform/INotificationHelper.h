#pragma once

#include <cstdint>
#include <string_view>

// What schedules local notifications for NotificationManager. timeType, loop and loopInterval are
// passed to the host unchanged; their meaning is the host's.
class INotificationHelper {
public:
    virtual ~INotificationHelper() = default;

    virtual int AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute,
                                int second, int timeType, int loop, std::int64_t loopInterval) = 0;
    virtual void RemoveNotification(int id) = 0;
};
