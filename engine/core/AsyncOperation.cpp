/*
 * Keeps the done flag, progress and completion callbacks of an operation. Callbacks wait in a list
 * until Complete runs them in the order they were added; one added later runs at once. RunCallback
 * catches what each throws, so the rest still run.
 */
#include "engine/core/AsyncOperation.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::core {

namespace {

void RunCallback(const AsyncOperation::Callback& callback, AsyncOperation& operation) {
    try {
        callback(operation);
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception in an operation's completed callback: ") + error.what());
    } catch (...) {
        Log::Error("Exception in an operation's completed callback: unknown exception");
    }
}

}  // namespace

AsyncOperation::AsyncOperation() = default;

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::AddCompletedCallback(Callback callback) {
    if (!callback) return;
    if (done)
        RunCallback(callback, *this);
    else
        callbacks.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float value) {
    // Ignored once done, so a late report cannot pull progress back from 1.
    if (!done) progressValue = std::clamp(value, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (done) return;
    // Set before the callbacks run, so that one added from inside a callback runs immediately and
    // a nested Complete returns.
    done = true;
    progressValue = 1;
    // Taken out first: a callback may add another, and callbacks capturing the operation must
    // not keep it alive.
    std::vector<Callback> pending = std::move(callbacks);
    callbacks.clear();
    for (const Callback& callback : pending) RunCallback(callback, *this);
}

}  // namespace engine::core
