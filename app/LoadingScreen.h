#pragma once

#include <string_view>

// The loading screen as the loading procedure reaches it: opened by its class name and driven
// through this interface, which the screen implements.
class LoadingScreen {
public:
    static constexpr std::string_view ClassName = "LoadingUI_UIView";

    virtual ~LoadingScreen() = default;
    // Moves the bar from where it stands to val (0 to 100) over 0.3 s.
    virtual void SetProgress(int val) = 0;
    // Plays the screen's leaving transition, then closes it.
    virtual void LateClose() = 0;
};
