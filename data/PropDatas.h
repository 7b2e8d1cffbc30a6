#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "data/PropData.h"

// The prop counts, stored as JSON under the setting PropInfos; looked up by id in array order.
struct PropDatas {
    std::vector<PropData> propsArray;

    // Props 1 to 4, one each.
    void InitDefaultData();
    // The first entry's count; 0 without one.
    int GetNum(int id) const;
    // Adds num to the first entry; a missing id is appended as {id, 1 + num}, as a missing prop
    // holds the default 1.
    void OnNumChange(int id, int num);

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("propsArray", &PropDatas::propsArray));
    }
};
