#pragma once

#include <tuple>

#include "data/JsonRecord.h"

// One prop's count, or in a gain list the amount gained.
struct PropData {
    int id = 0;
    int count = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &PropData::id), JsonRecord::Field("count", &PropData::count));
    }
};
