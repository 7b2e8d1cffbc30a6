#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\DecorationPosConfig: one decoration position. Copying gives the row's clone.
struct DecorationPosConfig {
    static constexpr const char* TableName = "DecorationPosConfig";

    int id = 0;
    int child = 0;
    std::vector<std::string> color;
    int price = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DecorationPosConfig::id),
                               JsonRecord::Field("child", &DecorationPosConfig::child),
                               JsonRecord::Field("color", &DecorationPosConfig::color),
                               JsonRecord::Field("price", &DecorationPosConfig::price));
    }
};

}  // namespace XlsxInfo
