/*
 * Checks what LevelFile::Load accepts, refuses and logs. GoodStage builds a small valid stage,
 * which one test loads as it is and another damages one rule at a time before writing it to a
 * fresh folder. A refused or missing file must give no level and exactly one error with the
 * resource name and the reason.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/JsonRecord.h"
#include "engine/core/Log.h"
#include "play/LevelFile.h"
#include "tests/play/StageFolder.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using Json = JsonRecord::Json;

// Three layers: group 1 on three tiles of layer 0, six free plain tiles and a stack of three free.
LevelInfo GoodStage() {
    // Nine plain tiles and a stack of three make 12 tiles, which matches spawn entries 1 + 3 = 4
    // triples. The edits below rely on these counts.
    LevelInfo level = play_testing::PlainStage(
        3, {{0, {-2, 0}}, {0, {0, 0}}, {0, {2, 0}}, {0, {-2, 2}}, {0, {0, 2}}, {0, {2, 2}}, {1, {-1, 1}}, {1, {1, 1}},
            {1, {3, 1}}},
        {1, 3});
    for (int i = 0; i < 3; ++i) level.cellInfos[static_cast<std::size_t>(i)].id = 1;
    // Three ids starting at layer 0 fill all three layers, so one more id already breaks the stack
    // rule.
    level.multiCellInfos.push_back({{6, -4}, 0, {0, 0, 0}, {}});
    level.level = 101;
    return level;
}

TEST(LevelFile, LoadsValidatesAndClonesAStage) {
    play_testing::StageFolder folder;
    folder.WriteStage(101, JsonRecord::ToText(GoodStage()));
    LogCapture log;
    const std::optional<LevelInfo> level = LevelFile::Load(101);
    ASSERT_TRUE(level);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(level->cellSize, (Vector2Int{136, 136}));
    // The stage stores no counts, so these come from loading. The stack at (6, -4) sets both: 6
    // columns from its x, and 5 rows because its height needs one row beyond 4.
    EXPECT_EQ(level->columnCount, 6);
    EXPECT_EQ(level->rowCount, 5);
    EXPECT_EQ(level->AllCells().size(), 12u);
}

TEST(LevelFile, RefusesABrokenFileWithOneErrorNamingFileAndRule) {
    struct BadCase {
        const char* name;
        std::function<std::string()> text;
        const char* rule;
    };
    // Returns a generator that builds a new GoodStage when called, so no edit leaks into another
    // case. The inner lambda copies the edit because it outlives this call.
    auto edited = [](std::function<void(Json&)> edit) {
        return [edit] {
            Json json = JsonRecord::ToJson(GoodStage());
            edit(json);
            return json.dump();
        };
    };
    // Each case leaves the other rules intact, so the expected one is what trips. The case of 10
    // tiles erases index 8 before 7, because erasing 7 first would leave no index 8.
    const std::vector<BadCase> cases = {
        {"truncated text", [] { const std::string t = JsonRecord::ToText(GoodStage()); return t.substr(0, t.size() / 2); },
         "not valid JSON"},
        {"a text for an int", edited([](Json& j) { j["cellInfos"][0]["blockId"] = "0"; }),
         "'cellInfos[0].blockId' should be a whole number"},
        {"a number beyond int", edited([](Json& j) { j["level"] = 3000000000LL; }), "'level' should be"},
        {"a layer gap", edited([](Json& j) { j["blockInfos"][1]["id"] = 2; }), "layer ids must run 0..2"},
        {"blockId 5 of 3 layers", edited([](Json& j) { j["cellInfos"][4]["blockId"] = 5; }),
         "blockId 5 names no layer of 3"},
        {"a plain and a stacked tile on one key", edited([](Json& j) { j["cellInfos"][3]["key"] = {{"x", 6}, {"y", -4}}; }),
         "shares key (6, -4) of layer 0"},
        {"a stack above the layers", edited([](Json& j) { j["multiCellInfos"][0]["ids"].push_back(0); }),
         "stacks 4 tiles on 3 layers"},
        {"10 tiles", edited([](Json& j) { j["cellInfos"].erase(8); j["cellInfos"].erase(7); }),
         "10 tiles for spawnGroups of 4 triples"},
        {"an id count not a multiple of 3", edited([](Json& j) { j["cellInfos"][3]["id"] = 2; }),
         "id 0 has 8 tiles, not a multiple of 3"},
        {"a group above every entry",
         edited([](Json& j) {
             // Six tiles of id 1 form two triples. Four entries of 1 still add up to 12 tiles, so
             // the total passes and only the group size fails.
             for (int i = 3; i < 6; ++i) j["cellInfos"][i]["id"] = 1;
             j["spawnGroups"] = {1, 1, 1, 1};
         }),
         "designer group of 2 triples exceeds the spawn entry 1"},
        {"more groups than entries",
         edited([](Json& j) {
             // Ids 1 and 2 are now two groups of one triple each, while the single entry of 4
             // keeps the total at 12 tiles.
             for (int i = 3; i < 6; ++i) j["cellInfos"][i]["id"] = 2;
             j["spawnGroups"] = {4};
         }),
         "2 designer groups for 1 spawn entries"},
        {"a spawn entry of 0", edited([](Json& j) { j["spawnGroups"] = {0, 4}; }), "spawnGroups[0] is 0, below 1"},
        {"a negative id", edited([](Json& j) { j["multiCellInfos"][0]["ids"][1] = -3; }), "id -3 is below 0"},
        {"no tiles",
         edited([](Json& j) {
             // Both lists must go, since the stack alone would still hold three tiles.
             j["cellInfos"] = Json::array();
             j["multiCellInfos"] = Json::array();
         }),
         "no tiles"},
        {"no layers", edited([](Json& j) { j["blockInfos"] = Json::array(); }), "no layers"},
    };
    for (const BadCase& c : cases) {
        play_testing::StageFolder folder;
        folder.WriteStage(101, c.text());
        LogCapture log;
        EXPECT_FALSE(LevelFile::Load(101)) << c.name;
        // Stops the test here on a wrong count, because the message below reads the first log line
        // and needs one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Level/00101")) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.rule)) << c.name << ": " << log.Lines().front().text;
    }
}

TEST(LevelFile, AMissingFileIsOneError) {
    play_testing::StageFolder folder;
    LogCapture log;
    EXPECT_FALSE(LevelFile::Load(42));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level/00042: not found"));
}

}  // namespace
