#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "play/MultiCellInfo.h"
#include "play/Vector2Int.h"

// One stack: the key it stands on, the side it fans out to (0 down, 1 left, 2 up, 3 right) and the
// ids of its tiles from the bottom up; tile i lies in layer i.
struct MultiCellList {
    Vector2Int key;
    int direction = 0;
    std::vector<int> ids;
    std::vector<MultiCellInfo> multiCellInfos;

    friend bool operator==(const MultiCellList&, const MultiCellList&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("key", &MultiCellList::key),
                               JsonRecord::Field("direction", &MultiCellList::direction),
                               JsonRecord::Field("ids", &MultiCellList::ids),
                               JsonRecord::Field("multiCellInfos", &MultiCellList::multiCellInfos));
    }
};
