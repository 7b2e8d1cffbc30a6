/*
 * Compile-time constants only: string views over literals and colours with components from 0 to 1,
 * so they can be used without any set-up.
 */
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace UIFrameWork {

// The names of the play canvas's objects and the backdrop colours.
class UIConstant {
public:
    static constexpr std::string_view uiCamera = "UICamera";
    static constexpr std::string_view bgCanvas = "BGCanvas";
    static constexpr std::string_view uiCanvas = "UICanvas";
    static constexpr std::string_view uiNodes = "UINodes";
    static constexpr std::string_view uiNormal = "UINormal";
    static constexpr std::string_view uiPopup = "UIPopup";
    static constexpr std::string_view uiTop = "UITop";
    static constexpr std::string_view uiPopupMask = "UIPopupMask";
    static constexpr std::string_view uiTouchMask = "UITouchMask";

    static constexpr engine::core::Color ColorLucency{1, 1, 1, 0};
    // The float literals matter: the alpha comes to about 0.498, while integer operands would
    // divide to 0.
    static constexpr engine::core::Color ColorTranslucence{0, 0, 0, 127.0f / 255.0f};
    // Alpha is about 0.667, so a third of what lies behind still shows through.
    static constexpr engine::core::Color ColorImpenetrable{0, 0, 0, 2.0f / 3.0f};

    static constexpr std::string_view PathUIRoot = "UIFramework";
    static constexpr std::string_view PathGuide = "GuideWindow";
};

}  // namespace UIFrameWork
