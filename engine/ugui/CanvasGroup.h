#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ugui {

// Settings for everything below its object: alpha multiplies what is drawn, interactable gates the
// controls, blocksRaycasts off lets presses through to what lies beneath. Groups nest: alphas
// multiply and a false anywhere above wins. A disabled group has no effect.
class CanvasGroup : public core::Behaviour {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alphaValue; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value) { interactableFlag = value; }
    bool blocksRaycasts() const { return blocksFlag; }
    void SetBlocksRaycasts(bool value) { blocksFlag = value; }

    // The state below this group, inside outer.
    State Apply(State outer) const;
    // The enabled groups of the object's own components (in order).
    static State ApplyGroupsOf(const core::GameObject& object, State outer);
    // What the groups of the object and all its parents make of it.
    static State StateAt(const core::GameObject& object);
    // The objects holding a canvas group (enabled or not), once for each group.
    static std::vector<const core::GameObject*> Holders();

private:
    float alphaValue = 1;
    bool interactableFlag = true;
    bool blocksFlag = true;
};

}  // namespace engine::ugui
