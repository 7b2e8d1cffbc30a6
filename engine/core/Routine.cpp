/*
 * Connects coroutines to the task that runs them: what a routine awaits becomes either a wait
 * handed to the task or a nested routine run in its place. The await_transform overloads translate
 * each awaitable into a RoutineWait of the matching kind. A nested routine shares its parent's
 * task, and SetLeaf tells the task which coroutine is innermost as control goes down into a child
 * and back up.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/RoutineTask.h"

namespace engine::core {

namespace {

Routine::WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds = 0) {
    Routine::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.seconds = seconds;
    return awaiter;
}

}  // namespace

// Ownership of the coroutine frame moves with the handle; the source is left empty so that the
// frame is destroyed once.
Routine::Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string message;
    try {
        // Rethrows the exception being handled so that the catch clauses can sort it by type.
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "unknown exception";
    }
    if (task) task->Fail(message.empty() ? "exception without a message" : message);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) const {
    return MakeWait(RoutineWait::Kind::ScaledSeconds, wait.seconds);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds wait) const {
    return MakeWait(RoutineWait::Kind::RealSeconds, wait.seconds);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) const {
    return MakeWait(RoutineWait::Kind::NextFrame);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) const {
    return MakeWait(RoutineWait::Kind::EndOfFrame);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) const {
    WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::Until);
    awaiter.wait.condition = std::move(wait.condition);
    return awaiter;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) const {
    WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::While);
    awaiter.wait.condition = std::move(wait.condition);
    return awaiter;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) const {
    WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::Operation);
    awaiter.wait.operation = std::move(operation);
    return awaiter;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle routine) const {
    WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::Routine);
    awaiter.wait.routine = std::move(routine);
    return awaiter;
}

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) const {
    return NestedAwaiter{std::move(child)};
}

// The wait is registered with the coroutine that suspended, which for nested routines is the child
// and not the outermost routine.
void Routine::WaitAwaiter::await_suspend(Handle suspended) { suspended.promise().task->BeginWait(wait, suspended); }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    // The child needs the task and the way back to its parent before it runs, because its first
    // wait uses the one and its end the other.
    promise_type& inner = child.handle.promise();
    inner.task = parent.promise().task;
    inner.continuation = parent;
    inner.task->SetLeaf(child.handle);
    // Returning the handle resumes the child directly, without a nested resume call, so the child
    // starts at once and deep nesting does not grow the stack.
    return child.handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& ended = finished.promise();
    // After a failure the parent is not resumed, so code behind its co_await does not run as if
    // the child had succeeded.
    if (ended.continuation && ended.task && !ended.task->failed()) {
        ended.task->SetLeaf(ended.continuation);
        return ended.continuation;
    }
    // With nothing to continue, control goes back to whoever resumed the coroutine.
    return std::noop_coroutine();
}

}  // namespace engine::core
