/*
 * Checks how table files become rows and dictionaries, and what a caller gets when one is broken.
 * A test writes JSON text into a table folder, loads it through the loader or the config manager,
 * and compares the rows or the error. Failures come back as text in an error argument or an
 * optional, while lookups of absent ids are reported through the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/ConfigManager.h"
#include "data/XlsxInfo/CellWeightInfo.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;
using XlsxInfo::LevelConfigInfo;

class Tables : public ::testing::Test {
protected:
    // Declared ahead of the folder, so the app is constructed first and destroyed last.
    support::HeadlessApp app;
    data_testing::TableFolder tables;
};

TEST_F(Tables, RowsKeepFileOrderDefaultsForAbsentMembersAndIgnoreUnknownOnes) {
    // The ids run 2, 1, so a loader that sorted by id would fail here. The second row leaves out
    // levelId and the lists to reach the defaults.
    tables.Write("CellWeightInfo", R"({"data":[{"id":2,"levelId":7,"tileIds":[1,2],"extra":"x"},{"id":1}]})");
    std::string error;
    const auto rows = XlsxJsonStructureLoader::Load<XlsxInfo::CellWeightInfo>(error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].id, 2);
    EXPECT_EQ((*rows)[0].tileIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE((*rows)[0].tileWeights.empty()) << "an absent list reads empty";
    EXPECT_EQ((*rows)[1].levelId, 0);

    tables.Write("LevelConfigInfo", R"({"data":[{"id":4}]})");
    const auto levels = XlsxJsonStructureLoader::Load<LevelConfigInfo>(error);
    ASSERT_TRUE(levels);
    EXPECT_FALSE((*levels)[0].canNext);
    EXPECT_EQ((*levels)[0].rewradFlower, 0);
    const LevelConfigInfo clone = (*levels)[0];
    EXPECT_EQ(clone.id, 4);
}

TEST_F(Tables, BrokenTablesFailNamingTableRowAndMember) {
    struct Case {
        const char* text;  // null: no file
        const char* expected;
    };
    // Row numbers in messages count from 1 but list positions from 0: the bad value 1.5 is the
    // second level of the first row, reported as row 1 and 'levels[1]'.
    const Case cases[] = {
        {nullptr, "Jsons\\LevelConfigInfo: was not found"},
        {R"({"data":[{"id":1},)", "Jsons\\LevelConfigInfo: is not JSON"},
        {R"({"rows":[]})", "Jsons\\LevelConfigInfo: 'data' should be a list of rows"},
        {R"({"data":[{"id":1},{"id":2,"rewardCoin":"ten"}]})", "Jsons\\LevelConfigInfo: row 2: 'rewardCoin' should be"},
        {R"({"data":[{"id":1,"levels":[101,1.5]}]})", "Jsons\\LevelConfigInfo: row 1: 'levels[1]' should be"},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so a case without text has to remove the file rather than
        // just skip writing it.
        if (c.text) tables.Write("LevelConfigInfo", c.text);
        else tables.Remove("LevelConfigInfo");
        std::string error;
        EXPECT_FALSE(XlsxJsonStructureLoader::Load<LevelConfigInfo>(error));
        // rfind with position 0 matches at the start only, which makes this a prefix test. The
        // wording after the expected part is left open.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// An empty table is a successful load, distinct from a failed one. A lookup of an absent id
// returns null and logs an error, so callers have to test the pointer.
TEST_F(Tables, AnEmptyTableGivesAnEmptyDictionaryAndLookupsOfAbsentIdsAreLogged) {
    tables.Write("PropInfo", R"({"data":[]})");
    std::string error;
    const auto empty = ConfigManager::LoadConfig<XlsxInfo::PropInfo>(error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);

    tables.Write("PropInfo", R"({"data":[{"id":3,"icon":"a"},{"id":1,"icon":"b"}]})");
    const auto props = ConfigManager::LoadConfig<XlsxInfo::PropInfo>(error);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->Rows()[0].id, 3) << "walks keep file order";
    EXPECT_EQ(props->Find(1)->icon, "b");
    EXPECT_EQ(props->Find(2), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "PropInfo has no row of id 2"));
}

TEST_F(Tables, ADuplicateIdStopsLoadAllConfigAtTheFirstTable) {
    data_testing::TableFolder shipped(true);
    // DailyConfig is the first table loaded, so a fault there shows that loading stops at once.
    // The faulty table itself stays unset too, not half filled.
    shipped.Write("DailyConfig", R"({"data":[{"id":3},{"id":3}]})");
    ConfigManager& config = engine::core::GameObject::Create("Config").AddComponent<ConfigManager>();
    const std::optional<std::string> failure = config.LoadAllConfig();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Jsons\\DailyConfig: row 2: id 3 is used twice");
    EXPECT_FALSE(config.dailyConfigDic);
    EXPECT_FALSE(config.journeyConfigDic) << "no later table is filled";
    EXPECT_FALSE(config.changeSceneTipDic);
    EXPECT_FALSE(app.Logs().Contains(LogLevel::Info, "config load finish"));
}

TEST_F(Tables, LoadAllConfigFillsEveryTableFromTheShippedSet) {
    data_testing::TableFolder shipped(true);
    ConfigManager& config = engine::core::GameObject::Create("Config").AddComponent<ConfigManager>();
    const std::optional<std::string> failure = config.LoadAllConfig();
    EXPECT_FALSE(failure) << failure.value_or("");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "config load finish"));
    // Asserted rather than expected, because the next checks go through these dictionaries.
    ASSERT_TRUE(config.levelConfigInfoDic && config.changeSceneTipDic && config.dailyConfigDic);
    EXPECT_EQ(config.levelConfigInfoDic->size(), 36u);
    EXPECT_EQ(config.propInfoDic->Find(1)->icon, "后退标");
}

}  // namespace
