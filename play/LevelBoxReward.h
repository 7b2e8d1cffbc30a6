#pragma once

#include <string_view>

// What a level box can hold. Each member's name is also its icon's name in "Atlas/LevelBoxReward".
enum class LevelBoxReward {
    UnLimitSecond = 0,
    CoinCount = 1,
    FlowerCount = 2,
    UndoCount = 3,
    RefreshCount = 4,
    PlaceCount = 5,
    RemindCount = 6
};

// Every member, in declaration order.
inline constexpr LevelBoxReward AllLevelBoxRewards[] = {
    LevelBoxReward::UnLimitSecond, LevelBoxReward::CoinCount,  LevelBoxReward::FlowerCount, LevelBoxReward::UndoCount,
    LevelBoxReward::RefreshCount,  LevelBoxReward::PlaceCount, LevelBoxReward::RemindCount};

// The member's name, which names its icon.
std::string_view LevelBoxRewardName(LevelBoxReward reward);
