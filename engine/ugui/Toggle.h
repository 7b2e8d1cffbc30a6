#pragma once

#include "engine/ugui/PointerClickHandler.h"
#include "engine/ugui/Selectable.h"
#include "engine/ugui/UiEvent.h"

namespace engine::ugui {

class ToggleGroup;

// An on-off control: a click flips it (a toggle that is on in a group without switch-off stays on),
// `graphic` shows while it is on, and onValueChanged fires with the new state, only on a change.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Toggle();
    ~Toggle() override;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    // The same without onValueChanged (the group's other toggles stay silent too).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    UiEvent<bool>& onValueChanged() { return changed; }

    Graphic* graphic() const { return mark.Get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* group() const { return toggleGroup.Get(); }
    // Joins the group (leaving any other); the group's rule applies at once.
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowMark();

    UiEvent<bool> changed;
    core::Ref<Graphic> mark;
    core::Ref<ToggleGroup> toggleGroup;
    bool on = false;
};

}  // namespace engine::ugui
