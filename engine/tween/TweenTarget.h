#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::tween {

// What a tween drives, as far as tweens care: an identity that Kill finds it by and a check that it
// still exists. A tween whose target is gone ends without calling back. Engine objects are targets
// as they are; other kinds (toolkit objects) bring their own identity and check.
class TweenTarget {
public:
    // No target: the tween lives until it ends or is killed.
    TweenTarget() = default;
    // An identity and the check that it is alive (none: always alive); a null identity means no target.
    TweenTarget(const void* identity, std::function<bool()> isAlive);

    // An engine object: alive until it is destroyed. Its identity is IdentityOf(object).
    static TweenTarget Of(core::Object& object);
    static const void* IdentityOf(const core::Object& object) { return &object; }

    const void* Identity() const { return identity; }
    // True without a target.
    bool IsAlive() const {
        switch (kind) {
            case Kind::None:
                return true;
            case Kind::Object:
                return object.Get() != nullptr;
            case Kind::Checked:
                return CheckAlive();
        }
        return true;
    }

private:
    // Runs the check given; one that throws is logged and reads as gone.
    bool CheckAlive() const;

    enum class Kind : unsigned char { None, Object, Checked };

    Kind kind = Kind::None;
    const void* identity = nullptr;
    core::Ref<core::Object> object;
    std::function<bool()> isAlive;
};

}  // namespace engine::tween
