#pragma once

#include "app/ToggleExtensionBase.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Text.h"

// Gives txtTarget colorOn while the toggle is on, colorOff while it is off.
class ToggleTextColor final : public ToggleExtensionBase {
public:
    ToggleTextColor();
    ~ToggleTextColor() override;

    void OnToggleChanged(bool isOn) override;

    engine::core::Ref<engine::ugui::Text> txtTarget;
    engine::core::Color colorOn = engine::core::Color::White();
    engine::core::Color colorOff = engine::core::Color::White();
};
