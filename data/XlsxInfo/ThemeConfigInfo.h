#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\ThemeConfigInfo: one board theme. Copying gives the row's clone.
struct ThemeConfigInfo {
    static constexpr const char* TableName = "ThemeConfigInfo";

    int id = 0;
    std::string prefabName;
    std::string unlockName;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &ThemeConfigInfo::id),
                               JsonRecord::Field("prefabName", &ThemeConfigInfo::prefabName),
                               JsonRecord::Field("unlockName", &ThemeConfigInfo::unlockName));
    }
};

}  // namespace XlsxInfo
