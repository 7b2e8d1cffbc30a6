#pragma once

#include <string_view>

// The toast screen as the earlier modules reach it: opened by its class name, shown through this
// interface, which the screen implements.
class ToastScreen {
public:
    static constexpr std::string_view ClassName = "TipUI_UIView";

    virtual ~ToastScreen() = default;
    // Shows an already localised text in an idle line of the toast list.
    virtual void ShowTip(std::string_view content) = 0;

    // Takes the showing toast screen, else opens it, and shows the text. Without the manager, the
    // screen class or its root (the game package not added yet), the text is logged and dropped.
    static void Tip(std::string_view content);
};
