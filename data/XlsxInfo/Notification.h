/*
 * Describes a notification row to the generic table loader by listing its keys with the fields
 * that receive them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\Notification: one local notification. Copying gives the row's clone.
struct Notification {
    static constexpr const char* TableName = "Notification";

    // The keys of this table start with a capital, and JSON names are case-sensitive: "id" in a
    // row would count as unknown and leave Id at 0.
    int Id = 0;
    std::string TitleKey;
    std::string ContentKey;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int TimeType = 0;
    int Loop = 0;
    // 64 bits wide, so an interval above 2147483647 still fits.
    std::int64_t LoopInterval = 0;

    // A new field needs an entry here too; without one it keeps its initializer in every loaded
    // row.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("Id", &Notification::Id),
                               JsonRecord::Field("TitleKey", &Notification::TitleKey),
                               JsonRecord::Field("ContentKey", &Notification::ContentKey),
                               JsonRecord::Field("Hour", &Notification::Hour),
                               JsonRecord::Field("Minute", &Notification::Minute),
                               JsonRecord::Field("Second", &Notification::Second),
                               JsonRecord::Field("TimeType", &Notification::TimeType),
                               JsonRecord::Field("Loop", &Notification::Loop),
                               JsonRecord::Field("LoopInterval", &Notification::LoopInterval));
    }
};

}  // namespace XlsxInfo
