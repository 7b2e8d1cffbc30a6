#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\CellWeightInfo: one range of levels with its tile-kind weights. Copying gives the row's clone.
struct CellWeightInfo {
    static constexpr const char* TableName = "CellWeightInfo";

    int id = 0;
    int levelId = 0;
    std::vector<int> tileIds;
    std::vector<int> tileWeights;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &CellWeightInfo::id),
                               JsonRecord::Field("levelId", &CellWeightInfo::levelId),
                               JsonRecord::Field("tileIds", &CellWeightInfo::tileIds),
                               JsonRecord::Field("tileWeights", &CellWeightInfo::tileWeights));
    }
};

}  // namespace XlsxInfo
