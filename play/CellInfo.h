#pragma once

#include <tuple>

#include "data/JsonRecord.h"
#include "play/Vector2Int.h"

// One tile. In the file `id` is 0 for a free tile or k for designer group k, and `blockId` its layer;
// after the deal `id` is the tile kind, and a tile made from a stack has `blockId` = its place in it.
struct CellInfo {
    int id = 0;
    int blockId = 0;
    Vector2Int key;
    bool isMulti = false;
    int direction = 0;

    // The creation order: lower layer first, then rising x - y, then rising x.
    int CompareTo(const CellInfo& other) const;
    friend bool operator<(const CellInfo& a, const CellInfo& b) { return a.CompareTo(b) < 0; }
    friend bool operator==(const CellInfo&, const CellInfo&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &CellInfo::id), JsonRecord::Field("blockId", &CellInfo::blockId),
                               JsonRecord::Field("key", &CellInfo::key), JsonRecord::Field("isMulti", &CellInfo::isMulti),
                               JsonRecord::Field("direction", &CellInfo::direction));
    }
};
