#pragma once

#include "play/JourneyBoxReward.h"

// One thing a journey box shows: its kind and the theme id or tile kind id.
class JourneyBoxRewardDetail {
public:
    JourneyBoxRewardDetail(JourneyBoxReward type, int count) : type(type), count(count) {}

    JourneyBoxReward type;
    int count;

    friend bool operator==(const JourneyBoxRewardDetail&, const JourneyBoxRewardDetail&) = default;
};
