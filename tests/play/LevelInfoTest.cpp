/*
 * Covers the LevelInfo record away from real stage files: how Clone derives the board's size, how
 * tiles sort, how stage files are named and how the record passes through JSON. The clone cases
 * are rows of a table that Board turns into levels, each with the counts expected after cloning.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/JsonRecord.h"
#include "play/LevelFile.h"
#include "play/LevelInfo.h"

namespace {

struct CloneCase {
    const char* name;
    std::vector<Vector2Int> tiles;
    std::vector<std::pair<Vector2Int, int>> stacks;  // key, number of ids
    // The row count written into the level before cloning; the two counts after it are the results
    // expected from Clone.
    int storedRowCount;
    int columnCount;
    int rowCount;
};

LevelInfo Board(const CloneCase& c) {
    LevelInfo level;
    level.rowCount = c.storedRowCount;
    for (const Vector2Int& key : c.tiles) level.cellInfos.push_back({0, 0, key, false, 0});
    for (const auto& [key, height] : c.stacks) level.multiCellInfos.push_back({key, 0, std::vector<int>(height, 0), {}});
    return level;
}

// The widest x, -8, and the tallest y, 9, belong to different tiles and have opposite signs, so
// both axes and absolute values are tested: 8 columns and 9 rows.
const std::vector<Vector2Int> kWideBoard = {{-8, -5}, {6, 9}, {0, 0}, {-3, 4}};

TEST(LevelInfoClone, GrowsTheHalfExtentsToEveryKey) {
    // Six tiles at y -7 need two rows more, 7 + 2 = 9, which the board already has; at y -8 they
    // need 10. A stack at y 3 adds nothing to its own 3.
    const std::vector<CloneCase> cases = {
        {"tiles only", kWideBoard, {}, 0, 8, 9},
        {"stack of 6 reaching exactly the rows", kWideBoard, {{{2, -7}, 6}}, 0, 8, 9},
        {"stack of 6 reaching one row more", kWideBoard, {{{2, -8}, 6}}, 0, 8, 10},
        {"stack above the centre line reserves nothing", {}, {{{0, 3}, 5}}, 0, 0, 3},
        {"a stored count beyond every key stays", kWideBoard, {}, 12, 8, 12},
    };
    for (const CloneCase& c : cases) {
        const LevelInfo cloned = Board(c).Clone();
        EXPECT_EQ(cloned.columnCount, c.columnCount) << c.name;
        EXPECT_EQ(cloned.rowCount, c.rowCount) << c.name;
        EXPECT_EQ(cloned.cellSize, (Vector2Int{136, 136})) << c.name;
    }
}

// The diagonal is x - y, ascending: (-2, 0) and (0, 2) both give -2 and are ordered by x, then
// come (0, 0) with 0 and (2, 0) with 2. Tile (1, 1) also has 0 but lies in layer 1, so it comes
// last.
TEST(LevelInfoClone, SortsTilesByLayerThenDiagonalThenX) {
    std::vector<CellInfo> cells = {{0, 0, {0, 0}, false, 0},
                                   {0, 0, {2, 0}, false, 0},
                                   {0, 1, {1, 1}, false, 0},
                                   {0, 0, {0, 2}, false, 0},
                                   {0, 0, {-2, 0}, false, 0}};
    std::sort(cells.begin(), cells.end());
    std::vector<Vector2Int> keys;
    for (const CellInfo& cell : cells) keys.push_back(cell.key);
    EXPECT_EQ(keys, (std::vector<Vector2Int>{{-2, 0}, {0, 2}, {0, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(cells.back().blockId, 1);
}

TEST(LevelInfoClone, NamesStageFilesWithAtLeastFiveDigits) {
    EXPECT_EQ(LevelFile::ResourceName(7), "Level/00007");
    EXPECT_EQ(LevelFile::ResourceName(101), "Level/00101");
    // Padding only fills up to five digits; a longer number is not cut.
    EXPECT_EQ(LevelFile::ResourceName(123456), "Level/123456");
}

TEST(LevelInfoJson, DefaultsAndCompactOutputInDeclarationOrder) {
    std::string error;
    // An unknown field is ignored, and fields that are absent take their defaults.
    const std::optional<LevelInfo> empty = JsonRecord::Parse<LevelInfo>("{\"unknown\":3}", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->resultCapacity, 7);
    EXPECT_TRUE(empty->blockInfos.empty() && empty->cellInfos.empty() && empty->multiCellInfos.empty());
    // An exact text comparison, so adding, renaming or reordering a field of the record changes
    // the expected string.
    EXPECT_EQ(JsonRecord::ToText(LevelInfo{}),
              "{\"level\":0,\"cellSize\":{\"x\":0,\"y\":0},\"cellCount\":0,\"blockCount\":0,\"resultCapacity\":7,"
              "\"blockInfos\":[],\"cellInfos\":[],\"rowCount\":0,\"columnCount\":0,\"spawnGroups\":[],"
              "\"multiCellInfos\":[],\"realGoldCount\":0,\"fakeGoldCount\":0}");
}

TEST(LevelInfoJson, WriteThenReadGivesAnEqualRecord) {
    LevelInfo level;
    level.level = 1203;
    level.cellSize = {100, 100};
    level.cellCount = 12;
    level.blockCount = 2;
    level.blockInfos = {{0, 2}, {1, 3}};
    level.cellInfos = {{1, 0, {-2, 4}, false, 0}, {0, 1, {-1, 3}, false, 0}};
    level.spawnGroups = {2, 1};
    // Covers nesting and negative keys: a stack that holds both its ids and a list of records.
    level.multiCellInfos = {{{4, -6}, 1, {0, 2, 0}, {{{4, -6}, 1, 2}}}};
    level.realGoldCount = 3;
    level.fakeGoldCount = 1;
    std::string error;
    const std::optional<LevelInfo> read = JsonRecord::Parse<LevelInfo>(JsonRecord::ToText(level), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, level);
}

}  // namespace
