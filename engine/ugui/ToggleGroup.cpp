/*
 * Holds the group's toggles as references that may go empty, and switches them through
 * Toggle::Set. Toggles() copies the live ones into a new vector, and the loops walk that copy, so
 * a listener that makes a toggle join or leave does not disturb them.
 */
#include "engine/ugui/ToggleGroup.h"

#include <algorithm>

#include "engine/ugui/Toggle.h"

namespace engine::ugui {

ToggleGroup::ToggleGroup() = default;

ToggleGroup::~ToggleGroup() = default;

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> alive;
    for (const auto& toggle : toggles)
        if (Toggle* each = toggle.Get()) alive.push_back(each);
    return alive;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = Toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notify) {
    allOff = true;
    for (Toggle* toggle : Toggles()) toggle->Set(false, notify);
    allOff = false;
}

void ToggleGroup::Start() {
    if (switchOff || AnyTogglesOn()) return;
    const std::vector<Toggle*> members = Toggles();
    // SetIsOn asks for notification, so listeners of the first toggle hear of this choice.
    if (!members.empty()) members.front()->SetIsOn(true);
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles, [](const core::Ref<Toggle>& each) { return !each; });
    // A toggle that registers twice keeps its first place.
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const core::Ref<Toggle>& each) { return !each || each.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // With A on and B just turned on, only A gets Set(false); `notify` passes through, so a silent
    // change stays silent.
    for (Toggle* toggle : Toggles())
        if (toggle != &on && toggle->isOn()) toggle->Set(false, notify);
}

}  // namespace engine::ugui
