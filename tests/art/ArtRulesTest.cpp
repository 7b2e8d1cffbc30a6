/*
 * Builds a tiny assets folder with one table row and one tile icon, runs the art rules over it and
 * looks for the expected findings in the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/ArtRules.h"
#include "data/ContentReport.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

bool Reports(const ContentReport& report, const std::string& fragment) {
    for (const auto& finding : report.Findings())
        if (finding.Text().find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ArtRules, NamesEveryPictureATableComposesButNoFileHolds) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path assets = fs::temp_directory_path() / ("vellomar-art-rules-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "Resources" / "Jsons");
    fs::create_directories(assets / "Resources" / "Atlas" / "Square");
    std::ofstream(assets / "Resources" / "Jsons" / "ThemeConfigInfo.json")
        << R"({"data":[{"id":1,"unlockName":"Nope"}]})";
    // Just the icon of kind 1 exists, so kind 2 must be reported and kind 1 must not, which shows
    // that the check looks for files and does not report every name.
    std::ofstream(assets / "Resources" / "Atlas" / "Square" / "方块图标1.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="136" height="136"/>)";
    // The root is shared by the whole process, so it is put back at the end.
    const auto previousRoot = engine::core::Resources::Root();
    engine::core::Resources::SetRoot(assets / "Resources");

    ContentReport report;
    ArtRules(assets).Check(report);

    EXPECT_TRUE(Reports(report, "no picture named 'Atlas/ThemeIcon/Nope'"));
    EXPECT_TRUE(Reports(report, "no picture named 'Atlas/Square/方块图标2'"));
    EXPECT_FALSE(Reports(report, "'Atlas/Square/方块图标1'"));
    engine::core::Resources::SetRoot(previousRoot);
    fs::remove_all(assets);
}
