/*
 * Holds one month's record as plain fields; JsonMembers pairs them with their JSON names, so a new
 * field must be listed there to be part of the record.
 */
#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

// The month boxes opened in one calendar month.
struct MonthRewardData {
    int Year = 0;
    // 1 to 12.
    int Month = 0;
    std::vector<int> GetIndex;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("Year", &MonthRewardData::Year),
                               JsonRecord::Field("Month", &MonthRewardData::Month),
                               JsonRecord::Field("GetIndex", &MonthRewardData::GetIndex));
    }
};
