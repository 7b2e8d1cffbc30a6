/*
 * Picks one of two colours by the toggle's state; an empty target is skipped.
 */
#include "app/ToggleTextColor.h"

ToggleTextColor::ToggleTextColor() = default;
ToggleTextColor::~ToggleTextColor() = default;

void ToggleTextColor::OnToggleChanged(bool isOn) {
    if (engine::ugui::Text* target = txtTarget.Get()) target->SetColor(isOn ? colorOn : colorOff);
}
