/*
 * Copies the toggle's state to the target's active flag; an empty target is skipped.
 */
#include "app/ToggleGameobjectVisible.h"

ToggleGameobjectVisible::ToggleGameobjectVisible() = default;
ToggleGameobjectVisible::~ToggleGameobjectVisible() = default;

void ToggleGameobjectVisible::OnToggleChanged(bool isOn) {
    if (engine::core::GameObject* target = gaTarget.Get()) target->SetActive(isOn);
}
