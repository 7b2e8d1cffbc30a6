#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "data/ContentRuleSet.h"

// The rules the stage files keep: every level row names one to three readable stages with gold
// that fits; the weight row and the daily kinds cover each stage's spawn entries; the editor's
// layout holds; and the solver clears fixed seeded deals without props (all of them for levels
// 1-12 and the daily stages, 90 of 100 for later stages). Prints the win rate of every stage.
class LevelRules : public ContentRuleSet {
public:
    static constexpr int Deals = 100;
    static constexpr int EasyLevels = 12;
    static constexpr int HardWins = 90;

    // Over the shipped tables and stages; with a folder, over the stage files in it instead.
    explicit LevelRules(std::optional<std::filesystem::path> stageFolder = std::nullopt);

    std::string_view Name() const override { return "levels"; }
    void Check(ContentReport& report) const override;

private:
    void CheckShipped(ContentReport& report) const;
    void CheckFolder(ContentReport& report) const;

    std::optional<std::filesystem::path> stageFolder;
};
