/*
 * Answers whether a started routine is still going, through a Ref to its task that can outlive the
 * task.
 */
#include "engine/core/RoutineHandle.h"

#include <utility>

#include "engine/core/RoutineTask.h"

namespace engine::core {

RoutineHandle::RoutineHandle() = default;

RoutineHandle::RoutineHandle(Ref<RoutineTask> started) : task(std::move(started)) {}

// An empty handle, a freed task and a finished one all answer false.
bool RoutineHandle::IsRunning() const {
    RoutineTask* running = task.Get();
    return running && !running->isFinished();
}

}  // namespace engine::core
