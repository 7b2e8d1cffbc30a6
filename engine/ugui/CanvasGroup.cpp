/*
 * Folds nested groups into one state of alpha, interactable and raycast blocking. Each group
 * enters a shared list when constructed and leaves it when destroyed, which lets Holders name the
 * objects that carry one without searching the hierarchy. StateAt matches those holders against an
 * object's parent chain, then runs ApplyGroupsOf on each match, feeding each result into the next.
 */
#include "engine/ugui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ugui {

namespace {

// Every canvas group made and not yet destroyed: a walk of a canvas looks only at their objects.
std::vector<core::Ref<CanvasGroup>>& LiveGroups() {
    static std::vector<core::Ref<CanvasGroup>> live;
    return live;
}

}  // namespace

CanvasGroup::CanvasGroup() { LiveGroups().emplace_back(*this); }

CanvasGroup::~CanvasGroup() {
    // Refs that have gone null are dropped in the same sweep.
    std::erase_if(LiveGroups(), [this](const core::Ref<CanvasGroup>& each) { return !each || each.Get() == this; });
}

// NaN gets its own case because clamp would pass it through.
void CanvasGroup::SetAlpha(float value) { alphaValue = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Apply(State outer) const {
    // Alpha 0.5 inside an outer alpha of 0.5 gives 0.25.
    return {outer.alpha * alphaValue, outer.interactable && interactableFlag, outer.blocksRaycasts && blocksFlag};
}

CanvasGroup::State CanvasGroup::ApplyGroupsOf(const core::GameObject& object, State outer) {
    object.ForEachComponent<CanvasGroup>([&outer](const CanvasGroup& group) {
        if (group.enabled()) outer = group.Apply(outer);
    });
    return outer;
}

CanvasGroup::State CanvasGroup::StateAt(const core::GameObject& object) {
    // Groups are few: only the chain's objects that hold one are looked at, outermost first.
    std::vector<const core::GameObject*> holders = Holders();
    // Sorted by address for the binary search below; an object with two groups comes twice, so
    // duplicates go.
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    std::vector<const core::GameObject*> chain;
    for (const core::Transform* at = &object.transform(); at; at = at->parent())
        if (std::binary_search(holders.begin(), holders.end(), &at->gameObject())) chain.push_back(&at->gameObject());
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = ApplyGroupsOf(**it, state);
    return state;
}

std::vector<const core::GameObject*> CanvasGroup::Holders() {
    std::vector<const core::GameObject*> holders;
    for (const core::Ref<CanvasGroup>& each : LiveGroups())
        if (const CanvasGroup* group = each.Get()) holders.push_back(&group->gameObject());
    return holders;
}

}  // namespace engine::ugui
