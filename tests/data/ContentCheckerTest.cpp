/*
 * Proves that the content rules accept the shipped tables and notice a wide range of single
 * faults. Each broken case starts from a full copy of the shipped set, edits one table, runs
 * TableRules over the folder and searches the joined findings for a fragment. The clean run is the
 * baseline: without it, a fragment could come from a fault that was there before the edit.
 * Localization format strings are also tested directly, without tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/ContentReport.h"
#include "data/LocalizationFormat.h"
#include "data/TableRules.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using Json = nlohmann::ordered_json;

// Passed in instead of the real date, because the rule on how far DailyConfig reaches depends on
// today. With the machine's clock the shipped tables would start to fail as time goes by.
constexpr engine::core::DateTime today{2026, 6, 1};

// Joins the findings one to a line, for the substring search and as the message of a failed check.
std::string Faults(const ContentReport& report) {
    std::string text;
    for (const auto& finding : report.Findings()) text += finding.Text() + "\n";
    return text;
}

// If this fails, look here first: the broken cases assume that their own edit is what causes the
// expected finding.
TEST(ContentChecker, TheShippedTablesPass) {
    support::HeadlessApp app;
    data_testing::TableFolder tables(true);
    ContentReport report;
    TableRules(today).Check(report);
    EXPECT_TRUE(report.Clean()) << Faults(report);
}

// One way to spoil the shipped set. The edit works on the table's parsed JSON in place, and the
// expected fragment names table, row and column as far as the finding has them.
struct Broken {
    const char* name;
    const char* table;
    std::function<void(Json&)> edit;
    const char* expected;  // a fragment of one finding's text
};

// Counts from 0, while findings count rows from 1, so Row(j, 2) is reported as row 3. It returns a
// reference, so assigning through it edits the table. The index must exist: on a non-const array
// the JSON library pads with nulls instead of failing.
Json& Row(Json& json, std::size_t i) { return json["data"][i]; }

class BrokenTable : public ::testing::TestWithParam<Broken> {};

// The app, the folder and the report are built anew for each case, so one case's edit cannot reach
// the next.
TEST_P(BrokenTable, IsReportedWithTableRowAndColumn) {
    support::HeadlessApp app;
    data_testing::TableFolder tables(true);
    tables.Edit(GetParam().table, GetParam().edit);
    ContentReport report;
    TableRules(today).Check(report);
    // Looks for one finding among possibly several, since an edit may break more than one rule. A
    // case does not prove that its finding is the only one.
    EXPECT_NE(Faults(report).find(GetParam().expected), std::string::npos) << Faults(report);
}

// Where a row is removed, the rows after it move up: erasing index 5 of DailyConfig puts the
// former seventh day in row 6, which is where the gap is reported. Erasing from index 31 leaves 31
// levels, one below the minimum of 32. An appended row gets the next number, so the unlisted
// position appears as row 246. A new rule needs an entry here whose edit breaks it in otherwise
// good data.
const Broken brokenTables[] = {
    {"TextInAnIntColumn", "LevelConfigInfo", [](Json& j) { Row(j, 2)["rewardCoin"] = "ten"; },
     "LevelConfigInfo: Jsons\\LevelConfigInfo: row 3: 'rewardCoin' should be a whole number"},
    {"Empty", "PropInfo", [](Json& j) { j["data"] = Json::array(); }, "PropInfo: the table has no rows"},
    {"DuplicateId", "PropInfo", [](Json& j) { Row(j, 1)["id"] = 1; }, "PropInfo id: Jsons\\PropInfo: row 2: id 1 is used twice"},
    {"IdGap", "LevelBoxInfo", [](Json& j) { Row(j, 3)["id"] = 9; }, "LevelBoxInfo row 4 id: is 9, should be 4"},
    {"TooFewLevels", "LevelConfigInfo", [](Json& j) { j["data"].erase(j["data"].begin() + 31, j["data"].end()); },
     "LevelConfigInfo: has 31 rows, at least 32 needed"},
    {"StageFiles", "LevelConfigInfo", [](Json& j) { Row(j, 6)["levels"] = Json::array({701}); },
     "LevelConfigInfo row 7 levels: should be the stage files [701,702]"},
    {"EarlyGold", "LevelConfigInfo", [](Json& j) { Row(j, 8)["realGoldCount"] = 3; }, "LevelConfigInfo row 9 realGoldCount"},
    {"RewardRange", "LevelConfigInfo", [](Json& j) { Row(j, 0)["rewradFlower"] = 9; }, "LevelConfigInfo row 1 rewradFlower"},
    {"CanNext", "LevelConfigInfo", [](Json& j) { j["data"].back()["canNext"] = true; }, "LevelConfigInfo row 36 canNext"},
    {"WeightOrder", "CellWeightInfo", [](Json& j) { Row(j, 2)["levelId"] = 5; }, "CellWeightInfo row 3 levelId"},
    {"WeightNotUnlocked", "CellWeightInfo", [](Json& j) { Row(j, 0)["tileIds"][0] = 29; }, "kind 29 is not unlocked by level 1"},
    {"WeightPairs", "CellWeightInfo", [](Json& j) { Row(j, 1)["tileWeights"].erase(0); }, "CellWeightInfo row 2 tileWeights"},
    {"JourneyFirstRow", "JourneyConfig", [](Json& j) { Row(j, 0)["rewardThemeId"] = 2; }, "JourneyConfig row 1: the first row"},
    {"JourneyGame", "JourneyConfig", [](Json& j) { Row(j, 3)["game"] = 13; }, "JourneyConfig row 4 game: should be 12"},
    {"JourneyTheme", "JourneyConfig", [](Json& j) { Row(j, 1)["rewardThemeId"] = 2; }, "JourneyConfig row 2 rewardThemeId"},
    {"JourneyNameBlank", "JourneyConfig", [](Json& j) { Row(j, 1)["name"] = "new tiles"; }, "JourneyConfig row 2 name: holds a blank"},
    {"JourneyGroupGap", "JourneyConfig", [](Json& j) { Row(j, 3)["group"] = 3; }, "JourneyConfig row 4 group"},
    {"ThemePrefab", "ThemeConfigInfo", [](Json& j) { Row(j, 1)["prefabName"] = "Theme9"; }, "ThemeConfigInfo row 2 prefabName"},
    {"LevelBoxLevel", "LevelBoxInfo", [](Json& j) { Row(j, 0)["level"] = 6; }, "LevelBoxInfo row 1 level: should be 5"},
    {"LevelBoxRewards", "LevelBoxInfo",
     [](Json& j) {
         // Setting the seven reward columns to 1 makes seven rewards, well above the limit of
         // three, whatever the shipped row grants.
         for (const char* column : {"unLimitSecond", "coinCount", "flowerCount", "undoCount", "refreshCount",
                                    "placeCount", "remindCount"})
             Row(j, 0)[column] = 1;
     },
     "LevelBoxInfo row 1: should grant one to three rewards"},
    {"TileGroups", "TileGroupConfig", [](Json& j) { Row(j, 0)["group"] = 6; }, "TileGroupConfig row 1 group"},
    {"DailyBoxRare", "DailyBoxInfo", [](Json& j) { Row(j, 3)["randomSSR"] = 0; }, "DailyBoxInfo row 4 randomSR"},
    {"Cards", "DailyLotteryInfo", [](Json& j) { Row(j, 0)["rank"] = 4; }, "DailyLotteryInfo rank"},
    {"ChestTime", "MainUIChestRewardsInfo", [](Json& j) { Row(j, 1)["time"] = 1; }, "MainUIChestRewardsInfo row 2 time"},
    {"ChestIcon", "MainUIChestRewardsInfo", [](Json& j) { Row(j, 3)["icon"] = "x"; }, "MainUIChestRewardsInfo row 4 icon"},
    {"ShopProductTwice", "InPurchaseConfig", [](Json& j) { Row(j, 1)["productId"] = Row(j, 0)["productId"]; },
     "InPurchaseConfig row 2 productId"},
    {"ShopTrueGold", "InPurchaseConfig",
     [](Json& j) {
         // Makes trueGold equal to gold, the closest value that must still fail: the rule wants it
         // strictly above. Rows of other types are left alone.
         for (Json& row : j["data"])
             if (row["type"] == 3) row["trueGold"] = row["gold"];
     },
     "trueGold: should be above gold"},
    {"PropIcon", "PropInfo", [](Json& j) { Row(j, 0)["icon"] = "撤回标"; }, "PropInfo row 1 icon"},
    {"RoomSort", "DecorationGroupConfig",
     [](Json& j) {
         // Walks the whole table rather than editing a fixed row, so the case still works if the
         // rooms are reordered.
         for (Json& row : j["data"]) {
             if (row["sort"] == 1) row["sort"] = 99;
         }
     },
     "DecorationGroupConfig sort: no room has sort 1"},
    {"RoomPositions", "DecorationGroupConfig", [](Json& j) { Row(j, 0)["pos"].erase(9); }, "DecorationGroupConfig row 1 pos"},
    {"PositionUnlisted", "DecorationPosConfig",
     [](Json& j) { j["data"].push_back({{"id", 199}, {"child", 1}, {"color", {"#000000", "#FFFFFF"}}, {"price", 9}}); },
     "DecorationPosConfig row 246 id: no room lists it"},
    {"PositionChild", "DecorationPosConfig", [](Json& j) { Row(j, 8)["child"] = 1; }, "DecorationPosConfig row 9 child"},
    {"PositionColour", "DecorationPosConfig", [](Json& j) { Row(j, 0)["color"][0] = "red"; }, "\"red\" is no #RRGGBB colour"},
    {"GuidePrice", "DecorationPosConfig",
     [](Json& j) {
         // Finds the row by id instead of position. A price of 999 is meant to be beyond what the
         // player can pay when the guide asks for this purchase.
         for (Json& row : j["data"])
             if (row["id"] == 1406) row["price"] = 999;
     },
     "so the guide's purchase is affordable"},
    {"FewTips", "ChangeSceneTip", [](Json& j) { j["data"].erase(j["data"].begin() + 7, j["data"].end()); },
     "ChangeSceneTip: has 7 rows, at least 8 needed"},
    {"NotificationDelay", "Notification", [](Json& j) { Row(j, 1)["Hour"] = 48; }, "Notification row 2 Hour"},
    {"NotificationTimeType", "Notification", [](Json& j) { Row(j, 0)["TimeType"] = 1; }, "Notification row 1 TimeType"},
    {"SoundIds", "SoundInfo", [](Json& j) { j["data"].back()["id"] = 17; }, "SoundInfo id: should be 1-16 and 19"},
    {"KeyWithoutRow", "JourneyConfig", [](Json& j) { Row(j, 0)["name"] = "theme_nowhere"; },
     "\"theme_nowhere\" (named by JourneyConfig row 1 name) has no row"},
    {"CodeKeyWithoutRow", "LanguageInfo",
     [](Json& j) {
         // The key is renamed and not removed, so the table keeps its row count and just the
         // lookup of a key used by the code fails.
         for (Json& row : j["data"])
             if (row["Key"] == "coming soon") row["Key"] = "coming later";
     },
     "\"coming soon\" (named by the code) has no row"},
    {"EmptyColumn", "LanguageInfo", [](Json& j) { Row(j, 2)["German"] = ""; }, "LanguageInfo row 3 German"},
    {"BadFormat", "LanguageInfo", [](Json& j) { Row(j, 2)["French"] = "a {3} b"; }, "LanguageInfo row 3 French"},
    {"StrayBrace", "LanguageInfo", [](Json& j) { Row(j, 2)["English"] = "a } b"; }, "LanguageInfo row 3 English"},
    {"RepeatedKey", "LanguageInfo", [](Json& j) { j["data"].push_back(Row(j, 0)); }, "is used twice"},
    {"DailyDateGap", "DailyConfig", [](Json& j) { j["data"].erase(5); }, "DailyConfig row 6 id"},
    {"DailyTime", "DailyConfig", [](Json& j) { Row(j, 0)["time"] = 100; }, "DailyConfig row 1 time"},
    {"DailyBoxOffMark", "DailyConfig", [](Json& j) { Row(j, 0)["progressDesc"] = "daily_box_1"; },
     "DailyConfig row 1 progressDesc: names a box on a day without a mark"},
    {"DailyShortReach", "DailyConfig", [](Json& j) { j["data"].erase(j["data"].begin() + 100, j["data"].end()); },
     "DailyConfig: ends less than 365 days after today"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EachRule, BrokenTable, ::testing::ValuesIn(brokenTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentChecker, AMissingTableIsReported) {
    // The missing file has to end up as a finding in the report, in the same form as other faults,
    // and not stop the check.
    support::HeadlessApp app;
    data_testing::TableFolder tables(true);
    tables.Remove("SoundInfo");
    ContentReport report;
    TableRules(today).Check(report);
    EXPECT_NE(Faults(report).find("SoundInfo: Jsons\\SoundInfo: was not found"), std::string::npos) << Faults(report);
}

TEST(LocalizationFormat, AcceptsTheGamesFormatsAndNamesTheFirstFault) {
    struct Case {
        const char* text;
        bool valid;
    };
    // With three arguments the indexes 0 to 2 are valid, so "{2}" passes and "{3}" fails. A
    // doubled brace stands for a literal one, which makes "{{0}} }}" valid without an argument,
    // while a single stray brace, an empty or unclosed placeholder and a nested one are refused.
    const Case cases[] = {
        {"plain", true},     {"{0} and {2}", true}, {"{0:d2}", true},  {"{1,5:f0}", true}, {"{{0}} }}", true},
        {"a { b", false},    {"a } b", false},      {"{3}", false},    {"{x}", false},     {"{}", false},
        {"{0", false},       {"{0{1}}", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(LocalizationFormat::IsValid(c.text, 3, why), c.valid) << c.text << ": " << why;
    }
    std::string why;
    // The limit is the number of arguments, not the highest index: with 1 argument just {0}
    // exists, so the {1} accepted above is a fault here.
    EXPECT_FALSE(LocalizationFormat::IsValid("a {1} b", 1, why));
    EXPECT_NE(why.find("asks for argument 1"), std::string::npos);
}

}  // namespace
