#pragma once

#include <functional>
#include <vector>

namespace engine::core {

// Work that completes on a later frame: scene loads, web requests, bundle loads derive from it.
// Routines can co_await a std::shared_ptr to one; others poll isDone or add a callback.
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    AsyncOperation();
    virtual ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done; }
    // From 0 to 1; 1 once done.
    float progress() const { return progressValue; }

    // Called once when the operation completes; at once when it already has. A callback that
    // throws is logged and the others still run.
    void AddCompletedCallback(Callback callback);

    // For the owner of the work.
    void SetProgress(float value);
    // Marks the operation done and runs the callbacks; later calls do nothing.
    void Complete();

private:
    bool done = false;
    float progressValue = 0;
    std::vector<Callback> callbacks;
};

}  // namespace engine::core
