/*
 * Carries callbacks from the host to a named game object. Post appends under the mutex, Drain
 * takes the whole batch, and Deliver looks the receiver up afresh for each callback. Queues also
 * nest, each remembering the one that was current before it.
 */
#include "engine/host/HostCallbackQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::host {

HostCallbackQueue::HostCallbackQueue(std::string receiverName)
    : previous(current.load()), receiver(std::move(receiverName)) {
    current = this;
}

HostCallbackQueue::~HostCallbackQueue() {
    HostCallbackQueue* self = this;
    // Restores the previous queue only if this one is still current; a newer queue keeps its
    // place.
    current.compare_exchange_strong(self, previous);
}

void HostCallbackQueue::Post(std::string method, std::optional<std::string> text) {
    std::lock_guard lock(mutex);
    pending.push_back({std::move(method), std::move(text)});
}

std::size_t HostCallbackQueue::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void HostCallbackQueue::Drain() {
    std::vector<Callback> due;
    {
        std::lock_guard lock(mutex);
        // Taking the batch lets the lock go before delivery, so a receiver may call Post without
        // deadlocking.
        due.swap(pending);
    }
    for (const Callback& callback : due) Deliver(callback);
}

void HostCallbackQueue::Deliver(const Callback& callback) const {
    core::GameObject* target = core::GameObject::Find(receiver);
    if (!target) {
        core::Log::Warning("Host callback " + callback.method + ": there is no object " + receiver + " to take it");
        return;
    }
    const bool taken = callback.text ? target->SendMessage(callback.method, *callback.text)
                                     : target->SendMessage(callback.method);
    if (!taken) core::Log::Warning("Host callback " + callback.method + ": " + receiver + " has no such method");
}

}  // namespace engine::host
