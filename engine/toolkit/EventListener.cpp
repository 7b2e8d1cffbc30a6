/*
 * Keeps an event's handlers as a list of keyed entries and runs them against one shared context.
 * Plain handlers are wrapped to take and ignore that context, so storage and calling deal with a
 * single type.
 */
#include "engine/toolkit/EventListener.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine::toolkit {

namespace {

EventListener::Handler Wrap(EventListener::PlainHandler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](EventContext&) { handler(); };
}

}  // namespace

// The entry gets the empty key, so a later Add with an empty key replaces it. An empty handler
// leaves the list cleared.
void EventListener::Set(Handler handler) {
    handlers.clear();
    if (handler) handlers.emplace_back(std::string(), std::move(handler));
}

void EventListener::Set(PlainHandler handler) { Set(Wrap(std::move(handler))); }

void EventListener::Add(std::string key, Handler handler) {
    if (!handler) return;
    const auto found =
        std::find_if(handlers.begin(), handlers.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != handlers.end()) {
        found->second = std::move(handler);
        return;
    }
    handlers.emplace_back(std::move(key), std::move(handler));
}

void EventListener::Add(std::string key, PlainHandler handler) { Add(std::move(key), Wrap(std::move(handler))); }

void EventListener::Remove(std::string_view key) {
    std::erase_if(handlers, [&](const auto& entry) { return entry.first == key; });
}

void EventListener::Call(EventContext& context) const {
    if (handlers.empty()) return;
    // A handler may add or remove entries, itself included, so the loop walks a copy that such
    // changes cannot invalidate. A stopped context does not end this loop.
    const auto calling = handlers;
    for (const auto& [key, handler] : calling) {
        try {
            handler(context);
        } catch (const std::exception& error) {
            core::Log::Error(std::string("toolkit: an event handler threw: ") + error.what());
        }
    }
}

}  // namespace engine::toolkit
