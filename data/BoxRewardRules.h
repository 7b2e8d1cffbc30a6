#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ContentRuleSet.h"

// What the level-won window and the box windows rely on beyond the table and art rules: box and
// journey rows past the last level that can be won, rising levels and games (no bar spans nothing),
// journey themes that have a row, and the reward and tile icons the box windows load.
class BoxRewardRules : public ContentRuleSet {
public:
    static constexpr const char* RewardAtlas = "Atlas/LevelBoxReward";

    std::string_view Name() const override { return "boxes"; }
    void Check(ContentReport& report) const override;

    // The icon names of the level-box reward kinds, in the kinds' order.
    static const std::vector<std::string>& RewardIconNames();
};
