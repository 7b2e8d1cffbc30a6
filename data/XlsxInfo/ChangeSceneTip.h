#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\ChangeSceneTip: one tip of the scene-change overlay. Copying gives the row's clone.
struct ChangeSceneTip {
    static constexpr const char* TableName = "ChangeSceneTip";

    int id = 0;
    std::string tipEnglish;
    std::string tipFrench;
    std::string tipGerman;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &ChangeSceneTip::id),
                               JsonRecord::Field("tipEnglish", &ChangeSceneTip::tipEnglish),
                               JsonRecord::Field("tipFrench", &ChangeSceneTip::tipFrench),
                               JsonRecord::Field("tipGerman", &ChangeSceneTip::tipGerman));
    }
};

}  // namespace XlsxInfo
