/*
 * Reports a failed time request through a routine, so the error callback runs after GetUnixTime
 * has returned.
 */
#include "platform/NetManager.h"

#include <utility>

#include "engine/core/Waits.h"

NetManager::NetManager() = default;

NetManager::~NetManager() = default;

void NetManager::InterstitialCompleted() {}

void NetManager::GetUnixTime(ReplyCallback, std::function<void()> errorCallback) {
    StartRoutine(FailNextFrame(std::move(errorCallback)));
}

// Taken by value so that the coroutine owns the callback across the wait.
engine::core::Routine NetManager::FailNextFrame(std::function<void()> errorCallback) {
    co_await engine::core::NextFrame{};
    if (errorCallback) errorCallback();
}
