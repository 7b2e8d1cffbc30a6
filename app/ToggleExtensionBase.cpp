/*
 * Start finds the toggle, subscribes to it and then reports the current state by hand, since the
 * subscription itself only brings later changes. Without a toggle it logs an error and
 * OnToggleChanged is not called from here.
 */
#include "app/ToggleExtensionBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ToggleExtensionBase::ToggleExtensionBase() = default;
ToggleExtensionBase::~ToggleExtensionBase() = default;

void ToggleExtensionBase::Start() {
    toggle = GetComponent<engine::ugui::Toggle>();
    if (!toggle) {
        engine::core::Log::Error(TypeName() + " on " + name() + ": the object has no toggle");
        return;
    }
    // The toggle may outlive this component.
    toggle->onValueChanged().AddListener([self = engine::core::Ref<ToggleExtensionBase>(this)](bool isOn) {
        if (ToggleExtensionBase* extension = self.Get()) extension->OnToggleChanged(isOn);
    });
    OnToggleChanged(toggle->isOn());
}
