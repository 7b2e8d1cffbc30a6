#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\TileGroupConfig: one tile kind of the collection page. Copying gives the row's clone.
struct TileGroupConfig {
    static constexpr const char* TableName = "TileGroupConfig";

    int id = 0;
    int group = 0;
    std::string groupName;
    std::string borderName;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &TileGroupConfig::id),
                               JsonRecord::Field("group", &TileGroupConfig::group),
                               JsonRecord::Field("groupName", &TileGroupConfig::groupName),
                               JsonRecord::Field("borderName", &TileGroupConfig::borderName));
    }
};

}  // namespace XlsxInfo
