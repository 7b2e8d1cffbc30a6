#pragma once

#include <coroutine>
#include <memory>

#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Waits.h"

namespace engine::core {

class AsyncOperation;
class RoutineTask;

// A routine: a coroutine that waits with co_await and is run by Behaviour::StartRoutine.
//
//     Routine Blink() {
//         co_await WaitSeconds(0.5f);
//         co_await Fade();            // another routine: runs at once, resumes this one at its end
//         co_await NextFrame{};
//     }
//
// It does nothing until started. It owns its coroutine frame: a routine dropped unstarted, or
// ended in any way, frees it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiter of every wait kind: records the wait on the task and suspends.
    struct WaitAwaiter {
        RoutineWait wait;
        bool await_ready() const { return wait.IsConditionMet(); }
        void await_suspend(Handle suspended);
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter;

    // At the end of a nested routine, goes back into the routine that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitSeconds wait) const;
        WaitAwaiter await_transform(WaitRealSeconds wait) const;
        WaitAwaiter await_transform(NextFrame wait) const;
        WaitAwaiter await_transform(EndOfFrame wait) const;
        WaitAwaiter await_transform(WaitUntil wait) const;
        WaitAwaiter await_transform(WaitWhile wait) const;
        WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) const;
        WaitAwaiter await_transform(RoutineHandle routine) const;
        NestedAwaiter await_transform(Routine&& child) const;
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineTask;

    explicit Routine(Handle owned) : handle(owned) {}

    Handle handle;
};

// The awaiter of a nested routine: transfers control into it at once.
struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

}  // namespace engine::core
