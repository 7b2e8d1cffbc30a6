#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\SoundInfo: one sound. Copying gives the row's clone.
struct SoundInfo {
    static constexpr const char* TableName = "SoundInfo";

    int id = 0;
    std::string filePath;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &SoundInfo::id),
                               JsonRecord::Field("filePath", &SoundInfo::filePath));
    }
};

}  // namespace XlsxInfo
