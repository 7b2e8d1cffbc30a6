#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "play/CellIdAllotment.h"
#include "play/LevelInfo.h"
#include "play/LevelSolver.h"

namespace {

// Columns of tiles at keys two cells apart, each listed bottom first; tile i of a column lies in
// layer i, so only a column's top is free.
LevelInfo Columns(const std::vector<std::vector<int>>& columns) {
    LevelInfo level;
    std::size_t height = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        height = std::max(height, columns[c].size());
        for (std::size_t i = 0; i < columns[c].size(); ++i)
            level.cellInfos.push_back({columns[c][i], static_cast<int>(i), {static_cast<int>(4 * c), 0}, false, 0});
    }
    for (std::size_t i = 0; i < height; ++i) level.blockInfos.push_back({static_cast<int>(i), 0});
    return level;
}

// Plays the picks through the rules and answers whether they clear the board.
bool Replays(const LevelInfo& level, const std::vector<CellInfo>& picks) {
    std::vector<CellInfo> board = level.AllCells();
    std::vector<int> tray;
    for (const CellInfo& pick : picks) {
        const auto found = std::find(board.begin(), board.end(), pick);
        if (found == board.end()) return false;
        for (const CellInfo& other : board)
            if (other.blockId > pick.blockId && std::abs(other.key.x - pick.key.x) <= 1 &&
                std::abs(other.key.y - pick.key.y) <= 1)
                return false;
        board.erase(found);
        tray.push_back(pick.id);
        if (std::count(tray.begin(), tray.end(), pick.id) == 3) std::erase(tray, pick.id);
        if (tray.size() >= 7) return false;
    }
    return board.empty() && tray.empty();
}

TEST(LevelSolver, ThreeKindsAreAlwaysWon) {
    LevelInfo file;
    file.blockInfos = {{0, 0}, {1, 0}};
    for (int x = -2; x <= 2; x += 2)
        for (int y = -2; y <= 2; y += 2) file.cellInfos.push_back({0, 0, {x, y}, false, 0});
    file.cellInfos.push_back({0, 1, {-1, -1}, false, 0});
    file.cellInfos.push_back({0, 1, {1, 1}, false, 0});
    file.cellInfos.push_back({0, 1, {1, -1}, false, 0});
    file.spawnGroups = {2, 1, 1};
    for (int seed = 1; seed <= 50; ++seed) {
        engine::core::Random::Seed(static_cast<std::uint64_t>(seed));
        LevelInfo level = file;
        std::string error;
        ASSERT_TRUE(CellIdAllotment::Allot(level, {1, 2, 3}, error)) << error;
        const LevelSolver::Result result = LevelSolver::Solve(level);
        ASSERT_TRUE(result.won) << "seed " << seed;
        EXPECT_EQ(result.picks.size(), 12u);
        EXPECT_TRUE(Replays(level, result.picks)) << "seed " << seed;
    }
}

TEST(LevelSolver, SevenKindsOverTheirOwnCopiesAreNeverWon) {
    // One column: the seven kinds on top, their copies below, so seven distinct picks come first.
    std::vector<int> column;
    for (int copy = 0; copy < 2; ++copy)
        for (int kind = 1; kind <= 7; ++kind) column.push_back(kind);
    for (int kind = 7; kind >= 1; --kind) column.push_back(kind);
    const LevelSolver::Result result = LevelSolver::Solve(Columns({column}));
    EXPECT_FALSE(result.won);
    EXPECT_FALSE(result.budgetSpent);
    EXPECT_TRUE(result.picks.empty());
}

TEST(LevelSolver, BacktracksWhenTheGreedyLineLoses) {
    const LevelInfo level = Columns({{3, 1, 5}, {3, 6, 4, 5, 3, 2, 2, 1}, {1, 4, 4, 2, 5, 6, 6}});
    // With a budget of one node a pick, the search can only follow its first choices: that loses.
    EXPECT_FALSE(LevelSolver::Solve(level, 18).won);
    const LevelSolver::Result result = LevelSolver::Solve(level);
    ASSERT_TRUE(result.won);
    EXPECT_GT(result.nodes, 18);
    EXPECT_NE(result.picks.front().key, (Vector2Int{0, 0}));
    EXPECT_TRUE(Replays(level, result.picks));
}

TEST(LevelSolver, StopsAtTheNodeBudget) {
    const LevelInfo level = Columns({{3, 1, 5}, {3, 6, 4, 5, 3, 2, 2, 1}, {1, 4, 4, 2, 5, 6, 6}});
    const LevelSolver::Result result = LevelSolver::Solve(level, 5);
    EXPECT_FALSE(result.won);
    EXPECT_TRUE(result.budgetSpent);
    EXPECT_EQ(result.nodes, 5);
}

}  // namespace
