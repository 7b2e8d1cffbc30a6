#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Toggle.h"

// Forwards the state of the toggle on the same object to OnToggleChanged: once on the first frame,
// so the reaction matches the toggle from the start, then on every change.
class ToggleExtensionBase : public engine::core::Behaviour {
public:
    ~ToggleExtensionBase() override;

    virtual void OnToggleChanged(bool isOn) = 0;

    // The toggle on the same object, found on the first frame.
    engine::core::Ref<engine::ugui::Toggle> toggle;

protected:
    ToggleExtensionBase();

    void Start() override;
};
