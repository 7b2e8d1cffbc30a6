#pragma once

#include "engine/core/Ref.h"

class Cell;

// One slot of the place row: the layer its tile joins, its column (-1, 0 or 1) and the tile in it
// (none while the slot is being chosen). Slots are ordered by layer, then column.
class PlaceCellInfo {
public:
    PlaceCellInfo(int blockId, int index, engine::core::Ref<Cell> cell)
        : blockId(blockId), index(index), cell(cell) {}

    int blockId;
    int index;
    engine::core::Ref<Cell> cell;
};
