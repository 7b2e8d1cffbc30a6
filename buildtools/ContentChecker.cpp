// Loads every table the way the game does and checks the rules the game relies on; prints each
// fault with its table, row and column and fails when there is one.
//
//   content_checker <assets folder>
//   content_checker <assets folder> <stage folder>   only the stage files of that folder, per stage

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/ArtRules.h"
#include "data/BoxRewardRules.h"
#include "data/ContentReport.h"
#include "data/ContentRuleSet.h"
#include "data/PackageRules.h"
#include "data/TableRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "play/LevelRules.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: content_checker <assets folder> [<stage folder>]\n";
        return 2;
    }
    const std::filesystem::path resources = std::filesystem::path(argv[1]) / "Resources";
    if (!std::filesystem::is_directory(resources)) {
        std::cerr << "content_checker: " << resources.string() << " is not a folder\n";
        return 2;
    }
    engine::core::Resources::SetRoot(resources);

    std::vector<std::unique_ptr<ContentRuleSet>> ruleSets;
    if (argc == 3) {
        ruleSets.push_back(std::make_unique<LevelRules>(std::filesystem::path(argv[2])));
    } else {
        ruleSets.push_back(std::make_unique<TableRules>(engine::core::Clock::NowLocal()));
        ruleSets.push_back(std::make_unique<LevelRules>());
        ruleSets.push_back(std::make_unique<ArtRules>(std::filesystem::path(argv[1])));
        ruleSets.push_back(std::make_unique<BoxRewardRules>());
        ruleSets.push_back(std::make_unique<PackageRules>(std::filesystem::path(argv[1])));
    }

    ContentReport report;
    for (const auto& ruleSet : ruleSets) ruleSet->Check(report);
    for (const ContentReport::Finding& finding : report.Findings()) std::cout << finding.Text() << "\n";
    std::cout << "content_checker: " << report.Findings().size() << " fault(s) in " << ruleSets.size()
              << " rule set(s)\n";
    return report.Clean() ? 0 : 1;
}
