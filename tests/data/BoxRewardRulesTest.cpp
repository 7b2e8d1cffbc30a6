/*
 * Checks the rules for box rewards, first on the shipped content and then on copies with one thing
 * broken each. A case edits a table or removes a picture, runs the check and looks for its message
 * in the report. Check receives only the report, so the app and the content folder are set up
 * before it and live until the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/BoxRewardRules.h"
#include "data/ContentReport.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using Json = nlohmann::ordered_json;

// Joins the findings one to a line, both for searching and for the failure message; no findings
// give an empty text.
std::string Faults(const ContentReport& report) {
    std::string text;
    for (const auto& finding : report.Findings()) text += finding.Text() + "\n";
    return text;
}

// The shipped tables with the art folders the rules look into.
class BoxTables {
public:
    // The pictures are copied, so that a case can delete one without touching the shipped art.
    BoxTables() {
        const std::filesystem::path shipped = data_testing::TableFolder::ShippedJsons().parent_path();
        const std::filesystem::path root = tables.Jsons().parent_path();
        for (const char* folder : {"Atlas", "Sprites"})
            std::filesystem::copy(shipped / folder, root / folder, std::filesystem::copy_options::recursive);
    }
    std::filesystem::path Root() const { return tables.Jsons().parent_path(); }

    data_testing::TableFolder tables{true};
};

TEST(BoxRewardRules, TheShippedContentPasses) {
    support::HeadlessApp app;
    BoxTables content;
    ContentReport report;
    BoxRewardRules().Check(report);
    EXPECT_TRUE(report.Clean()) << Faults(report);
}

struct Broken {
    const char* name;
    const char* table;  // a table to edit, or empty to remove the picture
    std::function<void(Json&)> edit;
    const char* picture;  // under the resource root, without extension
    const char* expected;
};

// Returns a reference, so assigning through it changes the table. The index counts from 0 and must
// name an existing row, since indexing past the end would make the array longer.
Json& Row(Json& json, std::size_t i) { return json["data"][i]; }

class BrokenBoxContent : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenBoxContent, IsReported) {
    support::HeadlessApp app;
    BoxTables content;
    const Broken& broken = GetParam();
    if (broken.edit) content.tables.Edit(broken.table, broken.edit);
    if (broken.picture) std::filesystem::remove(content.Root() / (std::string(broken.picture) + ".svg"));
    ContentReport report;
    BoxRewardRules().Check(report);
    // One fault may lead to several findings, so only the expected text has to appear among them.
    EXPECT_NE(Faults(report).find(broken.expected), std::string::npos) << Faults(report);
}

// Messages count rows from 1, so an edit of Row(j, 2) is reported as row 3.
const Broken brokenContent[] = {
    {"NoLevelBoxPastTheLastLevel", "LevelBoxInfo", [](Json& j) { j["data"].erase(j["data"].begin() + 7); }, nullptr,
     "LevelBoxInfo level: no box lies past the last level"},
    {"NoJourneyRowPastTheLastLevel", "JourneyConfig", [](Json& j) { j["data"].erase(j["data"].begin() + 9); },
     nullptr, "JourneyConfig game: no row lies past the last level"},
    {"LevelBoxesNotRising", "LevelBoxInfo", [](Json& j) { Row(j, 2)["level"] = 10; }, nullptr,
     "LevelBoxInfo row 3 level: should be above the previous box's level"},
    {"TwoJourneyRowsWithOneGame", "JourneyConfig", [](Json& j) { Row(j, 3)["game"] = Row(j, 2)["game"]; }, nullptr,
     "JourneyConfig row 4 game: should be above the previous row's game"},
    {"ThemeWithoutRow", "JourneyConfig", [](Json& j) { Row(j, 1)["rewardThemeId"] = 77; }, nullptr,
     "JourneyConfig row 2 rewardThemeId: theme 77 has no row in ThemeConfigInfo"},
    {"MissingRewardIcon", "", nullptr, "Atlas/LevelBoxReward/UndoCount",
     "art level box reward: no picture named 'Atlas/LevelBoxReward/UndoCount'"},
    {"MissingTileIcon", "", nullptr, "Atlas/Square/方块图标13", "JourneyConfig row 2 tile: no picture named"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenBoxContent, ::testing::ValuesIn(brokenContent),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
