/*
 * Drives one chain of coroutines from wait to wait. Resume enters the innermost suspended
 * coroutine, and the next co_await leaves its wait and its handle here through BeginWait. IsDue
 * then compares that wait with the frame and clock noted at its start. Resume does not look at the
 * wait, so once one has begun the caller asks IsDue first.
 */
#include "engine/core/RoutineTask.h"

#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::core {

namespace {

// Sums of frame lengths drift in the last bits; a wait is over within a microsecond of its end.
constexpr double timeTolerance = 1e-6;

}  // namespace

RoutineTask::RoutineTask(Behaviour& owner, Routine routine) : ownerRef(owner), root(std::move(routine)) {
    if (root.handle) {
        root.handle.promise().task = this;
        leaf = root.handle;
    } else {
        // A moved-from Routine has no frame, so there is nothing to run.
        finished = true;
    }
}

RoutineTask::~RoutineTask() { Invalidate(); }

void RoutineTask::Resume() {
    if (finished || !leaf) return;
    running = true;
    leaf.resume();
    running = false;
    // Tested before done(), so a failure is reported even when the root has also reached its end.
    if (failed()) {
        ReportFailure();
        finished = true;
    } else if (root.handle.done()) {
        finished = true;
    }
}

bool RoutineTask::IsDue(bool endOfFramePass) {
    if (finished || running) return false;
    int frame = Time::frameCount();
    if (wait.kind == RoutineWait::Kind::EndOfFrame)
        return endOfFramePass && !(waitFrame == frame && waitBegunAtEndOfFrame);
    // A wait begun in frame 12 can end in frame 13 at the earliest, even a wait of zero seconds.
    if (endOfFramePass || waitFrame >= frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return Time::timeAsDouble() + timeTolerance >= deadline;
        case RoutineWait::Kind::RealSeconds:
            return Time::unscaledTimeAsDouble() + timeTolerance >= deadline;
        default:
            break;
    }
    // The condition is game code run outside the coroutine, so what it throws has to be caught
    // here.
    try {
        return wait.IsConditionMet();
    } catch (const std::exception& error) {
        Fail(error.what());
    } catch (...) {
        Fail("unknown exception");
    }
    ReportFailure();
    finished = true;
    return false;
}

void RoutineTask::BeginWait(RoutineWait& next, std::coroutine_handle<> suspended) {
    // Member by member: most waits carry no condition, operation or routine, and this runs for
    // every routine every frame.
    if (next.kind == RoutineWait::Kind::Routine || wait.kind == RoutineWait::Kind::Routine)
        wait.routine = std::move(next.routine);
    // Also assigned when only the old wait holds one, so that a stale condition is released.
    if (next.condition || wait.condition) wait.condition = std::move(next.condition);
    if (next.operation || wait.operation) wait.operation = std::move(next.operation);
    wait.kind = next.kind;
    wait.seconds = next.seconds;
    leaf = suspended;
    waitFrame = Time::frameCount();
    // An end-of-frame wait begun within that pass lasts until the next frame's pass; begun earlier
    // in the frame, it ends in this one.
    Application* application = Application::Current();
    waitBegunAtEndOfFrame = application && application->inEndOfFramePass;
    if (wait.kind == RoutineWait::Kind::ScaledSeconds)
        deadline = Time::timeAsDouble() + wait.seconds;
    else if (wait.kind == RoutineWait::Kind::RealSeconds)
        deadline = Time::unscaledTimeAsDouble() + wait.seconds;
}

void RoutineTask::Fail(std::string message) {
    // The first message stays, as it is nearest the cause.
    if (failure.empty()) failure = std::move(message);
}

void RoutineTask::ReportFailure() {
    Behaviour* behaviour = ownerRef.Get();
    std::string where = behaviour ? " of " + behaviour->TypeName() + " on '" + behaviour->name() + "'" : "";
    Log::Error("Exception in a routine" + where + ": " + failure);
}

}  // namespace engine::core
