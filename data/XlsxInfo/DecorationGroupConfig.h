#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\DecorationGroupConfig: one room of home decoration. Copying gives the row's clone.
struct DecorationGroupConfig {
    static constexpr const char* TableName = "DecorationGroupConfig";

    int id = 0;
    int sort = 0;
    std::vector<int> pos;
    std::string name;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DecorationGroupConfig::id),
                               JsonRecord::Field("sort", &DecorationGroupConfig::sort),
                               JsonRecord::Field("pos", &DecorationGroupConfig::pos),
                               JsonRecord::Field("name", &DecorationGroupConfig::name));
    }
};

}  // namespace XlsxInfo
