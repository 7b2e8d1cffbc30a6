/*
 * Calls token-tagged listeners in the order they joined, working from a copy of the list so that
 * they can change the real one meanwhile.
 */
#include "platform/PlatformEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

int PlatformEvent::Add(std::function<void()> listener) {
    // An empty function would throw when called, so it is not stored; its 0 matches no listener,
    // as tokens count up from 1.
    if (!listener) return 0;
    listeners.emplace_back(nextToken, std::move(listener));
    return nextToken++;
}

void PlatformEvent::Remove(int token) {
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void PlatformEvent::Invoke(std::string_view name) {
    // The copy also keeps a listener's function alive while it runs, even if it removes itself.
    const auto raised = listeners;
    for (const auto& [token, listener] : raised) {
        const bool present = std::any_of(listeners.begin(), listeners.end(),
                                         [token = token](const auto& entry) { return entry.first == token; });
        if (!present) continue;
        try {
            listener();
        } catch (const std::exception& error) {
            engine::core::Log::Error("A listener of " + std::string(name) + " failed: " + error.what());
        }
    }
}
