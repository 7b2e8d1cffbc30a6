#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostContract.h"

namespace engine::host {

// The host's answers on their way to the game: a host posts a callback (a method name and an
// optional text) from any thread, and the main thread delivers them by name to the receiver object
// once a frame, after the input step. Nothing is ever delivered inside a call to the host.
//
// The owner adds the drain as a FrameStage::Input system after the input one:
//     application.AddFrameSystem(FrameStage::Input, [&queue] { queue.Drain(); });
// The newest queue is the current one, which the bridge reaches to post answers of its own.
class HostCallbackQueue {
public:
    struct Callback {
        std::string method;
        std::optional<std::string> text;  // none for a callback without an argument
    };

    explicit HostCallbackQueue(std::string receiver = std::string(HostContract::ReceiverObject));
    ~HostCallbackQueue();
    HostCallbackQueue(const HostCallbackQueue&) = delete;
    HostCallbackQueue& operator=(const HostCallbackQueue&) = delete;

    static HostCallbackQueue* Current() { return current.load(); }

    // Any thread.
    void Post(std::string method, std::optional<std::string> text = std::nullopt);
    std::size_t Pending() const;

    // Main thread: delivers, in order, what was posted before this call to the active receiver
    // object; what is posted meanwhile waits for the next drain. A missing receiver or a method it
    // lacks is logged as a warning naming the method only (texts may carry tokens).
    void Drain();

private:
    void Deliver(const Callback& callback) const;

    static inline std::atomic<HostCallbackQueue*> current = nullptr;

    HostCallbackQueue* previous;
    std::string receiver;
    mutable std::mutex mutex;
    std::vector<Callback> pending;
};

}  // namespace engine::host
