#pragma once

#include <memory>

#include "engine/core/TimeSource.h"
#include "engine/core/TimeZone.h"

namespace engine::core {

// Installs a clock source and, when given, a time zone for as long as it lives, then puts back
// what was there before.
class ClockOverride {
public:
    explicit ClockOverride(std::unique_ptr<TimeSource> source, std::unique_ptr<TimeZone> zone = nullptr);
    ~ClockOverride();
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    std::unique_ptr<TimeSource> previousSource;
    std::unique_ptr<TimeZone> previousZone;
};

}  // namespace engine::core
