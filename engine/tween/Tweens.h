#pragma once

#include <concepts>
#include <string_view>

#include "engine/core/Object.h"

namespace engine::tween {

// Finding running tweens again in the current Application. A sequence counts as one tween, and it
// is found by the targets and ids of the tweens inside it too. Kill completes the tween first when
// asked (OnUpdate, OnComplete), then calls OnKill; each returns how many tweens it killed.
class Tweens {
public:
    static int Kill(const core::Object& target, bool complete = false);
    template <std::derived_from<core::Object> T>
    static int Kill(const T* target, bool complete = false) {
        return target ? Kill(static_cast<const core::Object&>(*target), complete) : 0;
    }
    // A target of another kind, by the identity given to its TweenTarget.
    static int Kill(const void* identity, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);

    static bool IsTweening(const core::Object& target);
    static bool IsTweening(const void* identity);
    // Tweens running on their own, sequences counted once.
    static int ActiveCount();
};

}  // namespace engine::tween
