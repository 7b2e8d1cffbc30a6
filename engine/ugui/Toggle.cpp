/*
 * Adds an on/off state to the control, shows it through a mark graphic and keeps it in step with
 * an optional group. A toggle is registered with its group while enabled; the reference outlives a
 * disable, so enabling joins again.
 */
#include "engine/ugui/Toggle.h"

#include "engine/ugui/ToggleGroup.h"

namespace engine::ugui {

Toggle::Toggle() = default;

Toggle::~Toggle() = default;

void Toggle::SetGraphic(Graphic* value) {
    if (Graphic* old = mark.Get(); old && old != value) old->SetStateTint(core::Color::White());
    mark = value;
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = toggleGroup.Get(); old && old != value) old->Unregister(*this);
    toggleGroup = value;
    if (!value || !isActiveAndEnabled()) return;
    value->Register(*this);
    // A toggle that joins while on has to announce itself, as Set won't run for it.
    if (on && value->isActiveAndEnabled()) value->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    const bool before = on;
    on = value;
    ToggleGroup* group = toggleGroup.Get();
    if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Set first, so the others see a toggle on while they turn off.
        if (on || (!group->AnyTogglesOn() && !group->allowSwitchOff() && !group->allOff)) {
            on = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowMark();
    if (notify && on != before) changed.Invoke(on);
}

void Toggle::ShowMark() {
    // The mark is hidden by alpha alone; its graphic stays enabled.
    if (Graphic* graphic = mark.Get()) graphic->SetStateTint({1, 1, 1, on ? 1.0f : 0.0f});
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = toggleGroup.Get()) group->Register(*this);
    ShowMark();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = toggleGroup.Get()) group->Unregister(*this);
}

}  // namespace engine::ugui
