#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/CellInfo.h"

struct LevelInfo;

// Plays a dealt stage by the game's rules, without props: a tile is free when no tile of a higher
// layer lies within 1 on both axes of its key; a pick goes to the tray, three alike vanish, seven
// without a triple lose, an empty board and tray win. Depth first with remembered states (the tiles
// taken fix the tray), trying triple-completing picks first, then tray matches, then the picks
// that free most tiles.
class LevelSolver {
public:
    struct Result {
        bool won = false;
        // The winning picks, each the tile's record as the play creates it (LevelInfo::AllCells).
        std::vector<CellInfo> picks;
        std::int64_t nodes = 0;
        // The search stopped at the node budget before it could decide.
        bool budgetSpent = false;
    };

    static constexpr int TrayCapacity = 7;
    static constexpr std::int64_t DefaultNodeBudget = 50000;

    static Result Solve(const LevelInfo& dealt, std::int64_t nodeBudget = DefaultNodeBudget);
};
