#pragma once

#include "data/IntData.h"

// The level-box and journey-box counters of the level-won window, kept under plain keys.
class PlayerData {
public:
    // Not read or written by the game.
    static inline IntData InstallVersion{"InstallVersion", 0};
    // Id of the next level box to fill.
    static inline IntData LevelBoxIndex{"LevelBoxIndex", 1};
    // Id of the next journey row to reach.
    static inline IntData JourneyBoxIndex{"JourneyBoxIndex", 2};
};
