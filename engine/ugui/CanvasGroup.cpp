#include "engine/ugui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ugui {

CanvasGroup::CanvasGroup() = default;

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float value) { alphaValue = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Apply(State outer) const {
    return {outer.alpha * alphaValue, outer.interactable && interactableFlag, outer.blocksRaycasts && blocksFlag};
}

CanvasGroup::State CanvasGroup::ApplyGroupsOf(const core::GameObject& object, State outer) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled()) outer = group->Apply(outer);
    return outer;
}

CanvasGroup::State CanvasGroup::StateAt(const core::GameObject& object) {
    std::vector<const core::GameObject*> chain;
    for (const core::Transform* at = &object.transform(); at; at = at->parent()) chain.push_back(&at->gameObject());
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = ApplyGroupsOf(**it, state);
    return state;
}

}  // namespace engine::ugui
