#pragma once

#include <functional>
#include <memory>

#include "engine/core/RoutineHandle.h"

namespace engine::core {

class AsyncOperation;

// The wait a suspended routine is in, as the scheduler sees it.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While, Operation, Routine };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    RoutineHandle routine;

    // True when the condition, operation or awaited routine says the wait is over. Time and
    // frame waits always answer false: the task decides those, knowing when they began.
    // May throw what the condition throws.
    bool IsConditionMet() const;
};

}  // namespace engine::core
