/*
 * Binds the JSON keys of a level row to its fields, so that XlsxJsonStructureLoader::Load can fill
 * rows without reading code of their own.
 */
#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\LevelConfigInfo: one level. Copying gives the row's clone.
struct LevelConfigInfo {
    // Load<LevelConfigInfo> looks the table up under this name.
    static constexpr const char* TableName = "LevelConfigInfo";

    int id = 0;
    std::vector<int> levels;
    int rewardCoin = 0;
    int rewradFlower = 0;
    bool canNext = false;
    int realGoldCount = 0;
    int fakeGoldCount = 0;

    // A key that a row lacks leaves the field's initializer in place without an error, so a key
    // renamed here but not in the table reads as 0, false or an empty list.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &LevelConfigInfo::id),
                               JsonRecord::Field("levels", &LevelConfigInfo::levels),
                               JsonRecord::Field("rewardCoin", &LevelConfigInfo::rewardCoin),
                               JsonRecord::Field("rewradFlower", &LevelConfigInfo::rewradFlower),
                               JsonRecord::Field("canNext", &LevelConfigInfo::canNext),
                               JsonRecord::Field("realGoldCount", &LevelConfigInfo::realGoldCount),
                               JsonRecord::Field("fakeGoldCount", &LevelConfigInfo::fakeGoldCount));
    }
};

}  // namespace XlsxInfo
