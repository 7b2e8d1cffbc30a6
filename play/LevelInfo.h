#pragma once

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "play/BlockInfo.h"
#include "play/CellInfo.h"
#include "play/MultiCellList.h"
#include "play/Vector2Int.h"

// One stage file: layers, plain tiles, stacks and the triples per kind to deal onto them.
struct LevelInfo {
    int level = 0;
    Vector2Int cellSize;
    int cellCount = 0;
    int blockCount = 0;
    int resultCapacity = 7;
    std::vector<BlockInfo> blockInfos;
    std::vector<CellInfo> cellInfos;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<int> spawnGroups;
    std::vector<MultiCellList> multiCellInfos;
    int realGoldCount = 0;
    int fakeGoldCount = 0;

    // The copy every reader plays: half-extents grown to every key (stacks below the centre line
    // reserve room for their fan) and the play's tile size. The parsed original is dropped after,
    // so the lists are simply copied.
    LevelInfo Clone() const;

    // Every tile as the play creates them: the plain tiles, then each stack's tiles from the bottom
    // (blockId = place in the stack, isMulti set, the stack's direction).
    std::vector<CellInfo> AllCells() const;

    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("level", &LevelInfo::level),
                               JsonRecord::Field("cellSize", &LevelInfo::cellSize),
                               JsonRecord::Field("cellCount", &LevelInfo::cellCount),
                               JsonRecord::Field("blockCount", &LevelInfo::blockCount),
                               JsonRecord::Field("resultCapacity", &LevelInfo::resultCapacity),
                               JsonRecord::Field("blockInfos", &LevelInfo::blockInfos),
                               JsonRecord::Field("cellInfos", &LevelInfo::cellInfos),
                               JsonRecord::Field("rowCount", &LevelInfo::rowCount),
                               JsonRecord::Field("columnCount", &LevelInfo::columnCount),
                               JsonRecord::Field("spawnGroups", &LevelInfo::spawnGroups),
                               JsonRecord::Field("multiCellInfos", &LevelInfo::multiCellInfos),
                               JsonRecord::Field("realGoldCount", &LevelInfo::realGoldCount),
                               JsonRecord::Field("fakeGoldCount", &LevelInfo::fakeGoldCount));
    }
};
