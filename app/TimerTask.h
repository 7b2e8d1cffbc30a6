#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

// One callback scheduled by TimerManager. The manager owns it; others hold a Ref<TimerTask>, which
// reads null once the task has left the manager.
class TimerTask final : public engine::core::Object {
public:
    // Due delayTime seconds after now (UTC).
    TimerTask(int timerID, float delayTime, std::function<void()> action, int repeatCount);

    // Moves the due time on by one period from the previous due time, then calls the action.
    void Process();
    // Earlier due time first: -1, 0 or 1.
    int CompareTo(const TimerTask& timerTask) const;
    // Asks the manager to remove this task.
    void Cancel() const;

    int timerID;
    float delayTime;
    // When the task is next due, in UTC milliseconds since 1970.
    std::int64_t processTime;
    std::function<void()> action;
    // Runs left; 0 or less repeats until the task is removed.
    int repeatCount;
};
