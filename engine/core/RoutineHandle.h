#pragma once

#include "engine/core/Ref.h"

namespace engine::core {

class RoutineTask;

// Names a routine started by Behaviour::StartRoutine, to stop it or wait for it. Empty when the
// start was refused; not running once the routine has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle();

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const { return task == other.task; }

private:
    friend class Behaviour;

    explicit RoutineHandle(Ref<RoutineTask> started);

    Ref<RoutineTask> task;
};

}  // namespace engine::core
