/*
 * Pairs each key of a chest row with the field it fills, which is all the generic table loader
 * needs to build the row.
 */
#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\MainUIChestRewardsInfo: one box of the timed chest. Copying gives the row's clone.
struct MainUIChestRewardsInfo {
    static constexpr const char* TableName = "MainUIChestRewardsInfo";

    // These initializers are the values of a row whose JSON leaves the member out.
    int id = 0;
    int type = 0;
    std::string desc;
    std::string icon;
    int rewardsNum = 0;
    int time = 0;
    int collectCount = 0;

    // A value of a kind the bound field cannot take fails the whole table: a bad third row (index
    // 2) is reported as "row 3" and no rows are returned.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &MainUIChestRewardsInfo::id),
                               JsonRecord::Field("type", &MainUIChestRewardsInfo::type),
                               JsonRecord::Field("desc", &MainUIChestRewardsInfo::desc),
                               JsonRecord::Field("icon", &MainUIChestRewardsInfo::icon),
                               JsonRecord::Field("rewardsNum", &MainUIChestRewardsInfo::rewardsNum),
                               JsonRecord::Field("time", &MainUIChestRewardsInfo::time),
                               JsonRecord::Field("collectCount", &MainUIChestRewardsInfo::collectCount));
    }
};

}  // namespace XlsxInfo
