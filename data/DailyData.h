#pragma once

#include <tuple>

#include "data/JsonRecord.h"

// One day of the daily challenge in the player's list.
struct DailyData {
    static constexpr int Finished = 1;
    static constexpr int Open = 2;
    // Unlocked by a rewarded video.
    static constexpr int Unlocked = 3;

    int state = Open;
    // The id of the day's DailyConfig row.
    int dayId = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("state", &DailyData::state),
                               JsonRecord::Field("dayId", &DailyData::dayId));
    }
};
