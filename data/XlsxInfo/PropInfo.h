#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\PropInfo: one prop. Copying gives the row's clone.
struct PropInfo {
    static constexpr const char* TableName = "PropInfo";

    int id = 0;
    int type = 0;
    std::string icon;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &PropInfo::id),
                               JsonRecord::Field("type", &PropInfo::type),
                               JsonRecord::Field("icon", &PropInfo::icon));
    }
};

}  // namespace XlsxInfo
