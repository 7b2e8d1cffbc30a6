#pragma once

#include <coroutine>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWait.h"

namespace engine::core {

class Behaviour;

// One started routine: owns the coroutine chain (the routine and the nested routines it
// awaits), knows the innermost one that is suspended and what it waits for. Its behaviour owns it.
class RoutineTask final : public Object {
public:
    RoutineTask(Behaviour& owner, Routine routine);
    ~RoutineTask() override;

    Behaviour* owner() const { return ownerRef.Get(); }
    bool isFinished() const { return finished; }
    // True while its code runs; a running task cannot be freed until it suspends again.
    bool isRunning() const { return running; }

    // Runs the innermost routine until its next wait or the end of the whole chain.
    void Resume();
    // Whether the wait is over; endOfFramePass is true in the end-of-frame step. A condition
    // that throws ends the routine with an error.
    bool IsDue(bool endOfFramePass);
    void Finish() { finished = true; }

    // Takes what the wait carries.
    void BeginWait(RoutineWait& next, std::coroutine_handle<> suspended);
    void SetLeaf(std::coroutine_handle<> next) { leaf = next; }
    void Fail(std::string message);
    bool failed() const { return !failure.empty(); }

private:
    void ReportFailure();

    Ref<Behaviour> ownerRef;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    double deadline = 0;
    int waitFrame = 0;
    bool waitBegunAtEndOfFrame = false;
    bool running = false;
    bool finished = false;
    std::string failure;
};

}  // namespace engine::core
