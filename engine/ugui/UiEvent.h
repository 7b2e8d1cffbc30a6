#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ugui {

// The event of a control (a click, a new value): listeners run in the order they were added. A
// listener may add or remove listeners while it runs; the change counts from the next Invoke. What a
// listener throws is logged and the next one runs.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // The id that removes it; 0, adding nothing, for an empty listener.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) {
            try {
                entry.listener(args...);
            } catch (const std::exception& error) {
                core::Log::Error(std::string("UI event listener failed: ") + error.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace engine::ugui
