/*
 * Runs a deferred event queue: Fire stores a sender with its argument, Update takes the whole
 * queue, and Deliver calls the handlers of each argument's id before releasing the argument.
 * Subscriptions are held by shared pointers, so the stored list and the copy being walked see the
 * same active flag.
 */
#include "engine/framework/EventComponent.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/framework/ReferencePool.h"

namespace engine::framework {

EventComponent::EventComponent() = default;

EventComponent::~EventComponent() = default;

int EventComponent::Subscribe(int id, Handler handler) {
    // Calling an empty std::function throws, so it is refused here rather than at each delivery;
    // the 0 returned matches no token.
    if (!handler) {
        core::Log::Error("EventComponent: an empty handler for event id " + std::to_string(id) + " is refused");
        return 0;
    }
    // One counter serves every id, so a token is unique within the component, yet Unsubscribe
    // finds it only under the id it was given for.
    const int token = nextToken++;
    handlers[id].push_back(std::make_shared<Subscription>(Subscription{token, std::move(handler)}));
    return token;
}

bool EventComponent::Unsubscribe(int id, int token) {
    auto found = handlers.find(id);
    if (found != handlers.end()) {
        auto& list = found->second;
        auto it = std::find_if(list.begin(), list.end(), [token](const auto& s) { return s->token == token; });
        if (it != list.end()) {
            (*it)->active = false;
            // Erasing alone would not stop a delivery in progress, whose copied list still holds
            // this subscription; the cleared flag does.
            list.erase(it);
            // This erase destroys the vector that list refers to, so list must not be touched
            // after it.
            if (list.empty()) handlers.erase(found);
            return true;
        }
    }
    core::Log::Warning("EventComponent: no handler with token " + std::to_string(token) + " for event id " +
                       std::to_string(id));
    return false;
}

int EventComponent::HandlerCount(int id) const {
    auto found = handlers.find(id);
    return found == handlers.end() ? 0 : static_cast<int>(found->second.size());
}

void EventComponent::Fire(std::any sender, std::unique_ptr<GameEventArgs> e) {
    if (!e) {
        core::Log::Error("EventComponent: Fire without an argument is ignored");
        return;
    }
    queue.push_back({std::move(sender), std::move(e)});
}

void EventComponent::Update() {
    // What handlers fire now goes to the fresh queue, for the next Update.
    std::vector<Queued> batch = std::exchange(queue, {});
    // A handler that calls Fire grows queue and not batch, so these references stay valid.
    for (Queued& event : batch) Deliver(event);
}

void EventComponent::Deliver(Queued& event) {
    const int id = event.e->Id();
    auto found = handlers.find(id);
    if (found != handlers.end()) {
        // A copy: handlers may (un)subscribe while it is walked.
        const std::vector<std::shared_ptr<Subscription>> listeners = found->second;
        for (const auto& subscription : listeners) {
            // Checked just before each call: with handlers A, B and C, if A unsubscribes C, then B
            // still runs and C is skipped.
            if (!subscription->active) continue;
            try {
                subscription->handler(event.sender, *event.e);
            } catch (const std::exception& error) {
                core::Log::Error("EventComponent: a handler of event id " + std::to_string(id) +
                                 " threw: " + error.what());
            } catch (...) {
                core::Log::Error("EventComponent: a handler of event id " + std::to_string(id) + " threw");
            }
        }
    }
    // Reached after the last handler and also when none was found; catching every exception above
    // keeps a throwing handler from skipping it.
    ReferencePool::Release(std::move(event.e));
}

void EventComponent::OnDestroy() {
    // Undelivered arguments still go back to the pool.
    for (Queued& event : queue) ReferencePool::Release(std::move(event.e));
    queue.clear();
    FrameworkComponent::OnDestroy();
}

}  // namespace engine::framework
