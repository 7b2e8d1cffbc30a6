/*
 * Runs LevelRules over prepared folders and reads its ContentReport. One test checks stage files
 * directly, the other checks table rows that refer to stages. Both plant known faults next to good
 * content and then compare the number of findings, so a false alarm fails the test as well as a
 * missed fault.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ContentReport.h"
#include "data/JsonRecord.h"
#include "play/LevelFile.h"
#include "play/LevelRules.h"
#include "tests/play/StageFolder.h"

namespace {

bool HasFinding(const ContentReport& report, const std::string& fragment) {
    for (const ContentReport::Finding& finding : report.Findings())
        if (finding.Text().find(fragment) != std::string::npos) return true;
    return false;
}

// One column of 18 tiles: six designer groups, each in the top six once, so six single picks fill
// the tray and the seventh loses, whatever the deal.
LevelInfo Unwinnable() {
    // The last six entries are the top of the column, picked as 1 to 6 from the top down. The next
    // tile is another 6, which makes only a pair and is the seventh in the tray.
    const std::vector<int> bottomUp = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1};
    LevelInfo level;
    for (std::size_t i = 0; i < bottomUp.size(); ++i) {
        // Each tile gets a layer of its own on the same key, so only the topmost can be picked.
        level.blockInfos.push_back({static_cast<int>(i), 0});
        level.cellInfos.push_back({bottomUp[i], static_cast<int>(i), {0, 0}, false, 0});
    }
    level.spawnGroups = {1, 1, 1, 1, 1, 1};
    return level;
}

TEST(LevelRules, AFolderOfStagesIsCheckedFileByFile) {
    play_testing::StageFolder folder(true);
    std::filesystem::copy_file(play_testing::ShippedLevels() / "00101.txt", folder.Levels() / "00101.txt");
    folder.WriteStage(301, JsonRecord::ToText(Unwinnable()));
    std::string error;
    // Loads the copy made above, so the copy must be in place first.
    std::optional<LevelInfo> overlapping = LevelFile::Load(101, error);
    ASSERT_TRUE(overlapping) << error;
    // One step away on both axes is closer than the two steps neighbouring tiles need: (0, 4) and
    // (1, 3) overlap.
    overlapping->cellInfos[1].key = {overlapping->cellInfos[0].key.x + 1, overlapping->cellInfos[0].key.y - 1};
    folder.WriteStage(401, JsonRecord::ToText(*overlapping));
    folder.WriteStage(501, "{\"blockInfos\":[");

    ContentReport report;
    LevelRules(folder.Levels()).Check(report);
    EXPECT_FALSE(HasFinding(report, "00101"));
    EXPECT_TRUE(HasFinding(report, "Level/00301: the solver wins 0 of 100 deals, needs 100"));
    EXPECT_TRUE(HasFinding(report, "Level/00401: plain tiles (0, 4) and (1, 3) of layer 0 overlap"));
    EXPECT_TRUE(HasFinding(report, "00501.txt: not valid JSON"));
    // One finding for each of the three bad stages, so the overlapping stage is reported for its
    // overlap alone.
    EXPECT_EQ(report.Findings().size(), 3u);
}

TEST(LevelRules, ShippedLevelRowsNameFileRowAndRule) {
    play_testing::StageFolder folder(true);
    for (const auto& entry : std::filesystem::directory_iterator(play_testing::ShippedLevels()))
        std::filesystem::copy_file(entry.path(), folder.Levels() / entry.path().filename());
    // Only the first level's row and one daily stage, to keep the run short.
    folder.Edit("LevelConfigInfo", [](auto& json) {
        // Rows are named by their place after this edit, so the entry taken from index 9 is
        // reported as row 2.
        json["data"] = {json["data"][0], json["data"][9]};
        json["data"][0]["realGoldCount"] = 1;
        // Of the two stages only 1099 is reported, which shows that each entry of the list is
        // looked up.
        json["data"][1]["levels"] = {1001, 1099};
    });
    folder.Edit("DailyConfig", [](auto& json) {
        json["data"] = {json["data"][0]};
        json["data"][0]["game"] = 90011;
    });
    ContentReport report;
    LevelRules().Check(report);
    EXPECT_TRUE(HasFinding(report, "LevelConfigInfo row 1 realGoldCount: gold on a level of one stage"));
    EXPECT_TRUE(HasFinding(report, "LevelConfigInfo row 2 levels: Level file Level/01099: not found"));
    EXPECT_TRUE(HasFinding(report, "DailyConfig row 1 game: Level file Level/90011: not found"));
    EXPECT_EQ(report.Findings().size(), 3u);
}

}  // namespace
