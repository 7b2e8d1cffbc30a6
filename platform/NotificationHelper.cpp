/*
 * Reads nothing but the id and keeps no state, so calls have no effect.
 */
#include "platform/NotificationHelper.h"

int NotificationHelper::AddNotification(int id, std::string_view, std::string_view, int, int, int, int, int,
                                        std::int64_t) {
    return id;
}

void NotificationHelper::RemoveNotification(int) {}
