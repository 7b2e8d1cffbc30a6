/*
 * Answers kill and query calls by handing a predicate to the current Application's TweenManager,
 * which applies it to the live tweens it runs. The object overloads reduce to the identity ones,
 * so both find the same tweens. Without an Application there is no manager, and the answers are 0
 * or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

int Tweens::Kill(const core::Object& target, bool complete) { return Kill(TweenTarget::IdentityOf(target), complete); }

int Tweens::Kill(const void* identity, bool complete) {
    TweenManager* manager = TweenManager::Current();
    // A null identity stands for no target, so it matches nothing rather than being compared with
    // tweens.
    if (!manager || !identity) return 0;
    return manager->Kill([identity](const TweenCore& tween) { return tween.Involves(identity); }, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return 0;
    // The predicate holds a view, not a copy: the caller's text must stay valid for the whole
    // pass, including callbacks run by kills between matches.
    return manager->Kill([id](const TweenCore& tween) { return tween.HasId(id); }, complete);
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return 0;
    return manager->Kill([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const core::Object& target) { return IsTweening(TweenTarget::IdentityOf(target)); }

bool Tweens::IsTweening(const void* identity) {
    TweenManager* manager = TweenManager::Current();
    if (!manager || !identity) return false;
    return manager->Count([identity](const TweenCore& tween) { return tween.Involves(identity); }) > 0;
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Count([](const TweenCore&) { return true; }) : 0;
}

}  // namespace engine::tween
