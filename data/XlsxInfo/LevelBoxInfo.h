/*
 * Stores a box's level and its separate amounts as integers that start at zero, and maps names to
 * them through a static tuple that works for any row.
 */
#pragma once

#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\LevelBoxInfo: one level box. Copying gives the row's clone.
struct LevelBoxInfo {
    static constexpr const char* TableName = "LevelBoxInfo";

    int id = 0;
    int level = 0;
    int unLimitSecond = 0;
    int coinCount = 0;
    int flowerCount = 0;
    int undoCount = 0;
    int refreshCount = 0;
    int placeCount = 0;
    int remindCount = 0;

    // All the members share the type int, so a name paired with the wrong member still compiles.
    // Swapping the pointers of undoCount and refreshCount, for example, would exchange the two
    // amounts without an error.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &LevelBoxInfo::id),
                               JsonRecord::Field("level", &LevelBoxInfo::level),
                               JsonRecord::Field("unLimitSecond", &LevelBoxInfo::unLimitSecond),
                               JsonRecord::Field("coinCount", &LevelBoxInfo::coinCount),
                               JsonRecord::Field("flowerCount", &LevelBoxInfo::flowerCount),
                               JsonRecord::Field("undoCount", &LevelBoxInfo::undoCount),
                               JsonRecord::Field("refreshCount", &LevelBoxInfo::refreshCount),
                               JsonRecord::Field("placeCount", &LevelBoxInfo::placeCount),
                               JsonRecord::Field("remindCount", &LevelBoxInfo::remindCount));
    }
};

}  // namespace XlsxInfo
