#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

// Counters of the purchase and decoration reports, stored as JSON under the setting ReportInfo.
struct ReportInfo {
    int inpur_click = 0;
    int inpur_success = 0;
    int open_inpur = 0;
    int qim_photo_fur = 0;
    int qim_photo_furcolor = 0;
    // Further counters by report type; entry 0 is type 6.
    std::vector<int> temp;

    // Adds 1 to the counter of report type idx (6 or more) and answers it.
    int ReportTemp(int idx);

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("inpur_click", &ReportInfo::inpur_click),
                               JsonRecord::Field("inpur_success", &ReportInfo::inpur_success),
                               JsonRecord::Field("open_inpur", &ReportInfo::open_inpur),
                               JsonRecord::Field("qim_photo_fur", &ReportInfo::qim_photo_fur),
                               JsonRecord::Field("qim_photo_furcolor", &ReportInfo::qim_photo_furcolor),
                               JsonRecord::Field("temp", &ReportInfo::temp));
    }
};
