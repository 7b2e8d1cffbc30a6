#pragma once

#include <functional>
#include <utility>

namespace engine::core {

// What a routine can wait on with co_await (besides an AsyncOperation, another Routine and the
// handle of a running routine). Apart from EndOfFrame, a wait begun in a frame is over in a later
// frame at the earliest, unless its condition already holds when it begins.

// Scaled game time: stands still while the time scale is 0.
struct WaitSeconds {
    explicit WaitSeconds(float value) : seconds(value) {}
    float seconds;
};

// Unscaled time: runs on whatever the time scale is.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float value) : seconds(value) {}
    float seconds;
};

// One frame: resumes with the routines of the next frame.
struct NextFrame {};

// Resumes after the frame's LateUpdate and drawing, before deferred destruction.
struct EndOfFrame {};

// Resumes once the condition holds; goes on at once when it already holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> value) : condition(std::move(value)) {}
    std::function<bool()> condition;
};

// Resumes once the condition no longer holds; goes on at once when it already does not.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> value) : condition(std::move(value)) {}
    std::function<bool()> condition;
};

}  // namespace engine::core
