#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine::core {

// A rule for local time: the machine's zone, or a fixed one in tests.
class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Seconds east of UTC in force at the instant (local = UTC + offset).
    virtual int UtcOffsetAt(std::int64_t utcMillis) const = 0;

    // The instant a local time names. A local time that occurs twice (clocks set back) is read
    // with the smaller offset, standard time; one that is skipped (clocks set forward) is read
    // with the offset in force before the change, so it lands after the change. Assumes at most
    // one change of offset within a day of it.
    std::int64_t ToUtcMillis(const DateTime& local) const;
};

}  // namespace engine::core
