#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\DailyLotteryInfo: one collectable card of the month boxes. Copying gives the row's clone.
struct DailyLotteryInfo {
    static constexpr const char* TableName = "DailyLotteryInfo";

    int id = 0;
    int rank = 0;
    std::string icon;
    std::string name;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DailyLotteryInfo::id),
                               JsonRecord::Field("rank", &DailyLotteryInfo::rank),
                               JsonRecord::Field("icon", &DailyLotteryInfo::icon),
                               JsonRecord::Field("name", &DailyLotteryInfo::name));
    }
};

}  // namespace XlsxInfo
