#pragma once

#include <cstdint>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {
struct MainUIChestRewardsInfo;
}

// The timed chest's state, stored as JSON under the setting MainUIChestReward. The three flags are
// written as they evaluate and ignored when read.
struct MainUIChestUtil {
    int curBoxId = 1;
    std::int64_t recordStartTime = 0;
    // Collected in levels, not yet banked.
    int gameGetCount = 0;
    // Banked towards the current box.
    int curGetCount = 0;

    // All three are false while the current box has no row.
    bool CanGetAward() const;
    bool CanFinishAward() const;
    bool Finished() const;

    // Seconds left of the current box's period, negative once over; 0 without a row.
    std::int64_t GetLeftTime() const;
    // Pays the current box when the pending and banked blocks reach its count.
    void Finish() const;

    // The current box's row; null when the table is not loaded or lacks the id.
    const XlsxInfo::MainUIChestRewardsInfo* Box() const;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Property<MainUIChestUtil>("CanGetAward", &MainUIChestUtil::CanGetAward),
                               JsonRecord::Property<MainUIChestUtil>("CanFinishAward", &MainUIChestUtil::CanFinishAward),
                               JsonRecord::Property<MainUIChestUtil>("Finished", &MainUIChestUtil::Finished),
                               JsonRecord::Field("curBoxId", &MainUIChestUtil::curBoxId),
                               JsonRecord::Field("recordStartTime", &MainUIChestUtil::recordStartTime),
                               JsonRecord::Field("gameGetCount", &MainUIChestUtil::gameGetCount),
                               JsonRecord::Field("curGetCount", &MainUIChestUtil::curGetCount));
    }
};
