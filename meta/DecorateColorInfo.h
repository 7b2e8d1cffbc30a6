#pragma once

#include <tuple>

#include "data/JsonRecord.h"

// One furniture position of an owned room and the colour variant it shows.
struct DecorateColorInfo {
    // An id of DecorationPosConfig.
    int id = 0;
    // 0 while undecorated; k shows the k-th entry (from 1) of the position's colour list.
    int colorIdx = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &DecorateColorInfo::id),
                               JsonRecord::Field("colorIdx", &DecorateColorInfo::colorIdx));
    }
};
