#pragma once

#include <atomic>

#include "engine/core/TimeSource.h"

namespace engine::core {

// A clock that stands still until a test sets or advances it. Reading it from another thread is
// safe; setting it is for the thread that drives the test.
class FixedClock : public TimeSource {
public:
    explicit FixedClock(std::int64_t utcMillis = 0) : millis(utcMillis) {}

    std::int64_t NowUtcMillis() const override { return millis.load(); }

    void Set(std::int64_t utcMillis) { millis.store(utcMillis); }
    void AdvanceMillis(std::int64_t delta) { millis.fetch_add(delta); }
    // Rounded to the nearest millisecond.
    void AdvanceSeconds(double seconds);

private:
    std::atomic<std::int64_t> millis;
};

}  // namespace engine::core
