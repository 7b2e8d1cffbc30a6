#pragma once

#include <tuple>

#include "data/JsonRecord.h"

// One layer of a stage: its index (0 at the bottom) and the side it slides in from on the editor's
// board (0 top, 1 bottom, 2 left, 3 right, other values none).
struct BlockInfo {
    int id = 0;
    int direction = 0;

    friend bool operator==(const BlockInfo&, const BlockInfo&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &BlockInfo::id),
                               JsonRecord::Field("direction", &BlockInfo::direction));
    }
};
