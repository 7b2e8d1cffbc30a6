#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\LanguageInfo: one localised text. Copying gives the row's clone.
struct LanguageInfo {
    static constexpr const char* TableName = "LanguageInfo";

    std::string Key;
    std::string English;
    std::string French;
    std::string German;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("Key", &LanguageInfo::Key),
                               JsonRecord::Field("English", &LanguageInfo::English),
                               JsonRecord::Field("French", &LanguageInfo::French),
                               JsonRecord::Field("German", &LanguageInfo::German));
    }
};

}  // namespace XlsxInfo
