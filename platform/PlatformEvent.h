#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// An event without arguments that listeners join and leave. A listener may join or leave while
// the event is raised: the ones present when it was raised are called, minus those that left.
// What a listener throws is logged and the others are still called.
class PlatformEvent {
public:
    // Returns the token that removes the listener.
    int Add(std::function<void()> listener);
    void Remove(int token);
    void Clear() { listeners.clear(); }

    void Invoke(std::string_view name);

private:
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextToken = 1;
};
