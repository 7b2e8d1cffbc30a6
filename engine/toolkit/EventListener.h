#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/toolkit/EventContext.h"

namespace engine::toolkit {

// The handlers of one event of an object, called in the order they were added. Set replaces every
// handler; Add with a key already present replaces that key's handler, so wiring a screen again on
// every open leaves one handler, not two.
class EventListener {
public:
    using Handler = std::function<void(EventContext&)>;
    using PlainHandler = std::function<void()>;

    void Set(Handler handler);
    void Set(PlainHandler handler);
    void Add(std::string key, Handler handler);
    void Add(std::string key, PlainHandler handler);
    void Remove(std::string_view key);
    void Clear() { handlers.clear(); }
    bool IsEmpty() const { return handlers.empty(); }
    int Count() const { return static_cast<int>(handlers.size()); }

    // Calls every handler present when the call begins, even if one of them changes the list. What a
    // handler throws is logged and the next one runs.
    void Call(EventContext& context) const;

private:
    std::vector<std::pair<std::string, Handler>> handlers;
};

}  // namespace engine::toolkit
