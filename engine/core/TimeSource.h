#pragma once

#include <cstdint>

namespace engine::core {

// Where the clock reads the current instant: the system, or a fixed clock in tests.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t NowUtcMillis() const = 0;
};

}  // namespace engine::core
