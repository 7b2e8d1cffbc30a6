#pragma once

#include <string_view>

// The short particle bursts the home screens show inside their graphs, as templates under "Prefabs/".
class EffectTemplates {
public:
    static constexpr std::string_view Folder = "Prefabs";

    // Registers "Prefabs/CoinFX", "FlyTrial", "CircleFireStarFX", "Star", "HomeFX", "TopFX",
    // "HomeShineFX" and "ScreenStar".
    static void Register();
};
