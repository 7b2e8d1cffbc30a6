/*
 * Builds tween targets and runs the liveness check a caller supplied. The kind set here decides
 * what IsAlive consults: the object reference, the function, or nothing.
 */
#include "engine/tween/TweenTarget.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::tween {

// Members initialize in declaration order, so kind tests isAlive_ before the move empties it. An
// identity without a check is still kept and can be matched.
TweenTarget::TweenTarget(const void* identity_, std::function<bool()> isAlive_)
    : kind(!identity_ || !isAlive_ ? Kind::None : Kind::Checked), identity(identity_), isAlive(std::move(isAlive_)) {}

TweenTarget TweenTarget::Of(core::Object& object) {
    TweenTarget target;
    target.identity = IdentityOf(object);
    target.object = core::Ref<core::Object>(object);
    target.kind = Kind::Object;
    return target;
}

bool TweenTarget::CheckAlive() const {
    try {
        return isAlive();
    } catch (const std::exception& error) {
        core::Log::Error(std::string("Tween target: its liveness check threw: ") + error.what());
    } catch (...) {
        core::Log::Error("Tween target: its liveness check threw an unknown exception");
    }
    return false;
}

}  // namespace engine::tween
