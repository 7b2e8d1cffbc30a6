#pragma once

#include <tuple>

#include "data/JsonRecord.h"
#include "play/Vector2Int.h"

// One stacked tile as the editor exports it before merging; kept for the file format, read by nobody.
struct MultiCellInfo {
    Vector2Int key;
    int direction = 0;
    int id = 0;

    friend bool operator==(const MultiCellInfo&, const MultiCellInfo&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("key", &MultiCellInfo::key),
                               JsonRecord::Field("direction", &MultiCellInfo::direction),
                               JsonRecord::Field("id", &MultiCellInfo::id));
    }
};
