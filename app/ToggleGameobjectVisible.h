/*
 * Ties an object's active state to a toggle; the base class does the subscribing and the first
 * report.
 */
#pragma once

#include "app/ToggleExtensionBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows gaTarget while the toggle is on.
class ToggleGameobjectVisible final : public ToggleExtensionBase {
public:
    ToggleGameobjectVisible();
    ~ToggleGameobjectVisible() override;

    void OnToggleChanged(bool isOn) override;

    // May be empty; toggle changes then have no effect.
    engine::core::Ref<engine::core::GameObject> gaTarget;
};
