/*
 * Keeps one callback's schedule in whole milliseconds; TimerManager decides when to call Process.
 */
#include "app/TimerTask.h"

#include <cmath>
#include <utility>

#include "app/TimerManager.h"
#include "engine/core/Clock.h"

namespace {

// Rounds instead of cutting: 0.7f is slightly below 0.7, so cutting would give 699 ms where this
// gives 700.
std::int64_t PeriodMillis(float seconds) { return std::llround(static_cast<double>(seconds) * 1000.0); }

}  // namespace

TimerTask::TimerTask(int timerID, float delayTime, std::function<void()> action, int repeatCount)
    : timerID(timerID),
      delayTime(delayTime),
      processTime(engine::core::Clock::NowUtcMillis() + PeriodMillis(delayTime)),
      action(std::move(action)),
      repeatCount(repeatCount) {}

void TimerTask::Process() {
    // A task due at 10000 with a 500 ms period is next due at 10500, even if it ran at 10130.
    processTime += PeriodMillis(delayTime);
    if (action) action();
}

int TimerTask::CompareTo(const TimerTask& timerTask) const {
    if (processTime < timerTask.processTime) return -1;
    return processTime > timerTask.processTime ? 1 : 0;
}

void TimerTask::Cancel() const { TimerManager::Instance().RemoveTimerTask(timerID); }
