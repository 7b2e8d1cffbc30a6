/*
 * Derives what the play needs from a parsed stage without changing it: a copy with enlarged
 * extents and a fixed cell size, and a flat list of tiles.
 */
#include "play/LevelInfo.h"

#include <algorithm>
#include <cstdlib>

LevelInfo LevelInfo::Clone() const {
    LevelInfo copy = *this;
    for (const CellInfo& cell : cellInfos) {
        // Extents only grow, so a larger count given in the file is kept.
        if (std::abs(cell.key.x) >= copy.columnCount) copy.columnCount = std::abs(cell.key.x);
        if (std::abs(cell.key.y) >= copy.rowCount) copy.rowCount = std::abs(cell.key.y);
    }
    std::size_t tallest = 0;
    for (const MultiCellList& stack : multiCellInfos) tallest = std::max(tallest, stack.ids.size());
    // A stack fans a tenth of a cell per tile, so every five tiles below the centre need a half-cell more.
    const int extra = static_cast<int>((tallest + 4) / 5);
    for (const MultiCellList& stack : multiCellInfos) {
        if (std::abs(stack.key.x) >= copy.columnCount) copy.columnCount = std::abs(stack.key.x);
        // The reserve comes from the stage's tallest stack, not this one: with 6 tiles extra is 2,
        // so a stack at y = -7 needs 9 rows and one at y = 7 needs 7.
        const int reach = stack.key.y < 0 ? std::abs(stack.key.y) + extra : std::abs(stack.key.y);
        if (reach >= copy.rowCount) copy.rowCount = reach;
    }
    copy.cellSize = {136, 136};
    return copy;
}

std::vector<CellInfo> LevelInfo::AllCells() const {
    std::vector<CellInfo> cells = cellInfos;
    for (const MultiCellList& stack : multiCellInfos)
        for (std::size_t i = 0; i < stack.ids.size(); ++i)
            cells.push_back({stack.ids[i], static_cast<int>(i), stack.key, true, stack.direction});
    return cells;
}
