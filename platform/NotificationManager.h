#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/framework/IReference.h"
#include "platform/INotificationHelper.h"

// Numbers local notifications and hands them to the installed helper (the host bridge in the game).
// The serial id starts at 1 each run and moves past every id used: an explicit id at or above it
// sets it to that id + 1, so rows 1, 2, 3 leave it at 4 and rows 10, 11 at 12.
class NotificationManager {
public:
    // One notification, from the reference pool; Clear keeps the title.
    class NotificationInfo final : public engine::framework::IReference {
    public:
        std::string title;
        std::string content;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int timeType = 0;
        int loop = 0;
        std::int64_t loopInterval = 0;

        static std::unique_ptr<NotificationInfo> Create(std::string title, std::string content, int hour, int minute,
                                                        int second, int timeType, int loop, std::int64_t loopInterval);
        void Clear() override;
    };

    // The helper must be an engine Object (the bridge is), so that its end is seen; null removes it.
    static void SetNotificationHelper(INotificationHelper* helper);

    // Hands the values to the helper, ignores its answer and returns the id.
    static int AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute,
                               int second, int timeType, int loop, std::int64_t loopInterval);
    // Under the serial id.
    static int AddNotification(std::string_view title, std::string_view content, int hour, int minute, int second,
                               int timeType, int loop, std::int64_t loopInterval);
    static int AddNotification(const NotificationInfo& notificationInfo);
    static void RemoveNotification(int id);

    static int SerialId() { return serialId; }

private:
    friend class PlatformRun;

    static void ResetForRun();
    // The installed helper while it lives; logs an error naming the operation otherwise.
    static INotificationHelper* Helper(std::string_view operation);

    static inline int serialId = 1;
    static inline INotificationHelper* m_NotificationHelper = nullptr;
    static inline engine::core::Ref<engine::core::Object> helperObject;
};
