/*
 * Evaluates the waits that depend on a condition, an operation or another routine; an empty
 * condition or operation counts as met, so such a wait cannot hang its routine.
 */
#include "engine/core/RoutineWait.h"

#include "engine/core/AsyncOperation.h"

namespace engine::core {

bool RoutineWait::IsConditionMet() const {
    switch (kind) {
        case Kind::Until:
            return !condition || condition();
        case Kind::While:
            return !condition || !condition();
        case Kind::Operation:
            return !operation || operation->isDone();
        case Kind::Routine:
            return !routine.IsRunning();
        // Listed without a default, so the compiler can warn about an unhandled kind.
        case Kind::NextFrame:
        case Kind::EndOfFrame:
        case Kind::ScaledSeconds:
        case Kind::RealSeconds:
            return false;
    }
    return false;
}

}  // namespace engine::core
