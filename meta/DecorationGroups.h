#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "meta/DecorateColorInfo.h"

// One owned room: its row of DecorationGroupConfig, that row's sort when the record was made, and
// one entry per position in the order of the row's position list.
struct DecorationGroups {
    int groupId = 0;
    int sortId = 0;
    std::vector<DecorateColorInfo> colorInfos;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("groupId", &DecorationGroups::groupId),
                               JsonRecord::Field("sortId", &DecorationGroups::sortId),
                               JsonRecord::Field("colorInfos", &DecorationGroups::colorInfos));
    }
};
