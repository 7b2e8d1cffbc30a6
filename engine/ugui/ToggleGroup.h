#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ugui {

class Toggle;

// Makes its toggles one of many: turning one on turns the others off first (their events fire
// before its own). Without switch-off one stays on: the toggle that is on cannot be turned off, and
// at start the first toggle is turned on when none is.
class ToggleGroup : public core::Behaviour {
public:
    ToggleGroup();
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return switchOff; }
    void SetAllowSwitchOff(bool value) { switchOff = value; }

    // The registered toggles, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    // Turns every toggle off, switch-off or not.
    void SetAllTogglesOff(bool notify = true);

protected:
    void Start() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `on` has just been turned on: the others go off.
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<core::Ref<Toggle>> toggles;
    bool switchOff = false;
    bool allOff = false;
};

}  // namespace engine::ugui
