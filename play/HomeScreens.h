#pragma once

#include <string_view>

// The home-side screens the play scene opens over the board, by their registered class names: play/
// never includes the home screens' classes.
class HomeScreens {
public:
    static constexpr std::string_view Shop = "ShopUI_UIView";
    static constexpr std::string_view Settings = "SettingWin_UIView";
    static constexpr std::string_view LivesBuying = "LivesBuyingWin_UIView";

    // Opens the screen through the home-screen manager; without the manager, an error naming who asked.
    static void Open(std::string_view requester, std::string_view className);
};
