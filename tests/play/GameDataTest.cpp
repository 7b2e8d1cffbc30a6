/*
 * Checks how GameData turns table files into dictionaries and weighted draws. Each test gets its
 * own resource folder, edits the tables in it and then calls the static GameData accessors. These
 * read a table when it is first asked for, so edits must come before that first access. A log
 * capture shows which table errors were reported.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "play/GameData.h"
#include "tests/play/StageFolder.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;

// Its own tables for each test, read afresh.
class GameDataTest : public ::testing::Test {
protected:
    // The folder member is built before SetUp and destroyed after TearDown, so tables held from
    // one test never answer for the next.
    void SetUp() override { GameData::Reload(); }
    void TearDown() override { GameData::Reload(); }
    play_testing::StageFolder folder{true};
};

TEST_F(GameDataTest, LoadsTheShippedTables) {
    LogCapture log;
    EXPECT_EQ(GameData::LevelConfigDic().size(), 36u);
    EXPECT_EQ(GameData::LevelConfigDic().at(12).levels, (std::vector<int>{1201, 1202, 1203}));
    EXPECT_FALSE(GameData::JourneyConfigDic().empty());
    EXPECT_FALSE(GameData::ThemeConfigInfoDic().empty());
    EXPECT_FALSE(GameData::LevelBoxInfoDic().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(GameData::IsDaily);
}

// With rows for levels 1, 20 and 50, level 19 still uses row 1, level 20 already uses its own row,
// 80 falls back to 50, and 0 lies below every row and yields no kinds.
TEST_F(GameDataTest, UsesTheRowOfTheHighestLevelNotAbove) {
    folder.Write("CellWeightInfo", R"({"data":[
{"id":1,"levelId":1,"tileIds":[1],"tileWeights":[5]},
{"id":2,"levelId":20,"tileIds":[20],"tileWeights":[5]},
{"id":3,"levelId":50,"tileIds":[50],"tileWeights":[5]}]})");
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {19, {1}}, {20, {20}}, {80, {50}}, {0, {}}};
    for (const auto& [level, kinds] : cases) EXPECT_EQ(GameData::GetCellIds(level, 1), kinds) << "level " << level;
    EXPECT_TRUE(GameData::GetCellIds(30, 0).empty());
}

TEST_F(GameDataTest, DrawsDistinctKindsByWeightAndNeverAWeightOfZero) {
    folder.Write("CellWeightInfo", R"({"data":[{"id":1,"levelId":1,"tileIds":[3,5,8],"tileWeights":[10,0,30]}]})");
    std::set<std::vector<int>> orders;
    for (int seed = 1; seed <= 100; ++seed) {
        engine::core::Random::Seed(static_cast<std::uint64_t>(seed));
        std::vector<int> kinds = GameData::GetCellIds(4, 3);
        // Stored before the sort, since sorting would merge {3, 8} and {8, 3} and the set could
        // never reach two orders.
        orders.insert(kinds);
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{3, 8})) << "seed " << seed;
    }
    EXPECT_EQ(orders.size(), 2u);
}

TEST_F(GameDataTest, BadTablesAreLoggedAndTheRestKept) {
    folder.Remove("ThemeConfigInfo");
    folder.Write("LevelBoxInfo", R"({"data":[{"id":1,"level":5},{"id":1,"level":9}]})");
    folder.Write("CellWeightInfo", R"({"data":[{"id":1,"levelId":1,"tileIds":[1,2,3],"tileWeights":[4,6]}]})");
    LogCapture log;
    EXPECT_TRUE(GameData::ThemeConfigInfoDic().empty());
    EXPECT_EQ(GameData::LevelBoxInfoDic().size(), 1u);
    EXPECT_EQ(GameData::LevelBoxInfoDic().at(1).level, 5);
    EXPECT_EQ(GameData::LevelConfigDic().size(), 36u);
    // Three kinds but two weights: the pairs that exist are kept, 4 + 6 = 10, and kind 3 is
    // dropped.
    const GameData::LevelCellWeight* weight = GameData::CellWeightFor(1);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->totalWeight, 10);
    EXPECT_EQ(weight->cellWeights, (std::vector<DoubleInt>{{1, 4}, {2, 6}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ThemeConfigInfo"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelBoxInfo row 2 repeats id 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 weights for 3 kinds"));
}

}  // namespace
