/*
 * Holds one day's record as plain values and describes it through a static tuple that pairs each
 * name with a pointer to its member. Generic code can walk that tuple to reach the fields of a
 * given row without naming them. The description belongs to the type and holds no row data, so it
 * needs no instance.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\DailyConfig: one day of the daily challenge. Copying gives the row's clone.
struct DailyConfig {
    static constexpr const char* TableName = "DailyConfig";

    // The zero initialisers matter: without them, a default-initialised row would hold
    // indeterminate integers.
    int id = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    std::vector<int> progress;
    std::string progressImg;
    std::string progressDesc;
    int game = 0;
    std::string monthDesc;
    int time = 0;
    std::string collectDesc;
    int rewardCoin = 0;
    int rewradFlower = 0;

    // The name text must keep the spelling of the table's column, even an odd one such as
    // rewradFlower. The compiler checks the member pointer but not the string.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DailyConfig::id),
                               JsonRecord::Field("year", &DailyConfig::year),
                               JsonRecord::Field("month", &DailyConfig::month),
                               JsonRecord::Field("day", &DailyConfig::day),
                               JsonRecord::Field("progress", &DailyConfig::progress),
                               JsonRecord::Field("progressImg", &DailyConfig::progressImg),
                               JsonRecord::Field("progressDesc", &DailyConfig::progressDesc),
                               JsonRecord::Field("game", &DailyConfig::game),
                               JsonRecord::Field("monthDesc", &DailyConfig::monthDesc),
                               JsonRecord::Field("time", &DailyConfig::time),
                               JsonRecord::Field("collectDesc", &DailyConfig::collectDesc),
                               JsonRecord::Field("rewardCoin", &DailyConfig::rewardCoin),
                               JsonRecord::Field("rewradFlower", &DailyConfig::rewradFlower));
    }
};

}  // namespace XlsxInfo
