#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSource.h"
#include "engine/core/TimeZone.h"

namespace engine::core {

// The one clock of the program: the current instant in UTC and local time in a time zone. Both
// the source of the instant and the zone are the machine's until a test installs its own
// (usually through ClockOverride).
class Clock {
public:
    // Milliseconds and whole seconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t NowUtcMillis();
    static std::int64_t NowUtcSeconds();

    static DateTime NowLocal();
    static DateTime ToLocal(std::int64_t utcMillis);
    static std::int64_t FromLocal(const DateTime& local);
    // Seconds east of UTC in force at the instant.
    static int UtcOffsetAt(std::int64_t utcMillis);

    // Installs a source or zone (null: the machine's) and gives back the one it replaces.
    static std::unique_ptr<TimeSource> InstallSource(std::unique_ptr<TimeSource> source);
    static std::unique_ptr<TimeZone> InstallZone(std::unique_ptr<TimeZone> zone);
};

}  // namespace engine::core
