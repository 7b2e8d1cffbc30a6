#pragma once

#include <string_view>

// The main screen as the home procedure and the player records reach it: opened by its class name
// and driven through this interface, which the screen implements.
class MainScreen {
public:
    static constexpr std::string_view ClassName = "MainUI_UIView";

    virtual ~MainScreen() = default;

    // The decoration page when its tutorial is due, else the main page; then the tutorial, if due.
    virtual void CheckGuide() = 0;
    // Readies the screen for its post-level reward effects.
    virtual void ReadyForShow() = 0;
    // Starts the post-level reward routine for the pending gains.
    virtual void ShowGetEffect() = 0;
    // Counts the coins just bought into the bar and flies the props gained.
    virtual void ShowInAppPurchaseEffect() = 0;
    // The level button: starts the current level.
    virtual void OnLevelBnt() = 0;
};
