#pragma once

#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\DailyBoxInfo: one month box. Copying gives the row's clone.
struct DailyBoxInfo {
    static constexpr const char* TableName = "DailyBoxInfo";

    int id = 0;
    int randomN = 0;
    int randomR = 0;
    int randomSR = 0;
    int randomSSR = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DailyBoxInfo::id),
                               JsonRecord::Field("randomN", &DailyBoxInfo::randomN),
                               JsonRecord::Field("randomR", &DailyBoxInfo::randomR),
                               JsonRecord::Field("randomSR", &DailyBoxInfo::randomSR),
                               JsonRecord::Field("randomSSR", &DailyBoxInfo::randomSSR));
    }
};

}  // namespace XlsxInfo
