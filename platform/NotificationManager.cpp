/*
 * Gives each notification an id and forwards it to a single installed helper. The overloads
 * without an id, one of them taking a NotificationInfo, end in the one with an id, where the
 * serial number is kept ahead. Helper guards the forwarding, so a call without a live helper logs
 * an error and schedules nothing, yet still returns its id.
 */
#include "platform/NotificationManager.h"

#include <limits>
#include <utility>

#include "engine/framework/ReferencePool.h"
#include "platform/GameServices.h"

std::unique_ptr<NotificationManager::NotificationInfo> NotificationManager::NotificationInfo::Create(
    std::string title, std::string content, int hour, int minute, int second, int timeType, int loop,
    std::int64_t loopInterval) {
    auto info = engine::framework::ReferencePool::Acquire<NotificationInfo>();
    info->title = std::move(title);
    info->content = std::move(content);
    info->hour = hour;
    info->minute = minute;
    info->second = second;
    info->timeType = timeType;
    info->loop = loop;
    info->loopInterval = loopInterval;
    return info;
}

// The title that stays behind does not leak into the next use through Create, which overwrites
// every field.
void NotificationManager::NotificationInfo::Clear() {
    content.clear();
    hour = minute = second = timeType = loop = 0;
    loopInterval = 0;
}

void NotificationManager::ResetForRun() {
    serialId = 1;
    m_NotificationHelper = nullptr;
    helperObject.Reset();
}

void NotificationManager::SetNotificationHelper(INotificationHelper* helper) {
    // The two types are unrelated, so this is a cross-cast that looks at the real object. A null
    // helper passes the check below and clears both members; a refused one leaves the previous
    // helper in place.
    auto* object = dynamic_cast<engine::core::Object*>(helper);
    if (helper && !object) {
        GameServices::Current().LogError(
            "NotificationManager: a notification helper must be an engine Object; not installed");
        return;
    }
    m_NotificationHelper = helper;
    helperObject = object;
}

INotificationHelper* NotificationManager::Helper(std::string_view operation) {
    // The raw pointer cannot tell when its object has ended; the Ref to the same object can, so
    // both are tested.
    if (m_NotificationHelper && helperObject) return m_NotificationHelper;
    GameServices::Current().LogError("NotificationManager: " + std::string(operation) +
                                     " before a notification helper was installed; nothing was scheduled");
    return nullptr;
}

// The serial id moves before the helper is looked up, so an id is used up even when nothing is
// scheduled. From serial 1, id 5 moves it to 6, and id 3 then leaves it at 6.
int NotificationManager::AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute,
                                         int second, int timeType, int loop, std::int64_t loopInterval) {
    // The largest id has no next one; the serial id stays on it.
    if (id >= serialId) serialId = id == std::numeric_limits<int>::max() ? id : id + 1;
    if (INotificationHelper* helper = Helper("AddNotification"))
        helper->AddNotification(id, title, content, hour, minute, second, timeType, loop, loopInterval);
    return id;
}

int NotificationManager::AddNotification(std::string_view title, std::string_view content, int hour, int minute,
                                         int second, int timeType, int loop, std::int64_t loopInterval) {
    // The serial id is passed by value and so always advances: at 4, this returns 4 and leaves 5.
    return AddNotification(serialId, title, content, hour, minute, second, timeType, loop, loopInterval);
}

int NotificationManager::AddNotification(const NotificationInfo& info) {
    return AddNotification(info.title, info.content, info.hour, info.minute, info.second, info.timeType, info.loop,
                           info.loopInterval);
}

void NotificationManager::RemoveNotification(int id) {
    if (INotificationHelper* helper = Helper("RemoveNotification")) helper->RemoveNotification(id);
}
