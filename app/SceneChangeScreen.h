#pragma once

#include <functional>
#include <string_view>

// The scene-change overlay as the procedures reach it: opened by its class name and ended through
// this interface, which the overlay implements.
class SceneChangeScreen {
public:
    static constexpr std::string_view ClassName = "ChangeSceneUI_UIView";

    virtual ~SceneChangeScreen() = default;
    // Once the overlay's entry has played: its ending, then action (may be empty), then it closes.
    virtual void OnExit(std::function<void()> action) = 0;
};
