/*
 * Carries a stage's numbers, texts and tile list as one value, and exposes them to generic code
 * through a static tuple of names and member pointers.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\JourneyConfig: one journey stage. Copying gives the row's clone.
struct JourneyConfig {
    static constexpr const char* TableName = "JourneyConfig";

    int id = 0;
    int group = 0;
    std::string name;
    std::string groupName;
    int game = 0;
    int rewardThemeId = 0;
    std::string borderName;
    std::vector<int> tile;

    // A new member needs its own entry here as well as its declaration; otherwise code that walks
    // the tuple cannot see it, and the member keeps its default.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &JourneyConfig::id),
                               JsonRecord::Field("group", &JourneyConfig::group),
                               JsonRecord::Field("name", &JourneyConfig::name),
                               JsonRecord::Field("groupName", &JourneyConfig::groupName),
                               JsonRecord::Field("game", &JourneyConfig::game),
                               JsonRecord::Field("rewardThemeId", &JourneyConfig::rewardThemeId),
                               JsonRecord::Field("borderName", &JourneyConfig::borderName),
                               JsonRecord::Field("tile", &JourneyConfig::tile));
    }
};

}  // namespace XlsxInfo
