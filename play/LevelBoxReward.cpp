/*
 * Maps each reward to its icon name with a switch that has no default, so a compiler can warn when
 * a new member lacks a case.
 */
#include "play/LevelBoxReward.h"

std::string_view LevelBoxRewardName(LevelBoxReward reward) {
    switch (reward) {
        case LevelBoxReward::UnLimitSecond: return "UnLimitSecond";
        case LevelBoxReward::CoinCount: return "CoinCount";
        case LevelBoxReward::FlowerCount: return "FlowerCount";
        case LevelBoxReward::UndoCount: return "UndoCount";
        case LevelBoxReward::RefreshCount: return "RefreshCount";
        case LevelBoxReward::PlaceCount: return "PlaceCount";
        case LevelBoxReward::RemindCount: return "RemindCount";
    }
    // Reached only by a number cast to the enum that matches no member, such as 7.
    return "";
}
