#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TimeZone.h"

namespace engine::core {

// A time zone from a POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3" or "UTC0": standard
// name and offset (hours west of UTC, so Central Europe is -1), then optionally the summer name,
// its offset (one hour more than standard when left out) and the two changes. A change is
// "Mm.w.d" (week w of month m, 5 the last, day d from Sunday 0), "Jn" (day 1 to 365, never
// February 29) or "n" (day 0 to 365), with an optional "/time" of local clock time (02:00 when
// left out; -167 to 167 hours). A summer name without changes uses M3.2.0,M11.1.0.
class PosixTimeZone : public TimeZone {
public:
    // Gives null and logs an error naming the text when it is not such a rule.
    static std::unique_ptr<PosixTimeZone> Parse(std::string_view rule);

    int UtcOffsetAt(std::int64_t utcMillis) const override;

    // One of the two yearly changes.
    struct Change {
        enum class Kind { MonthWeekDay, JulianNoLeap, ZeroBasedDay };
        Kind kind = Kind::MonthWeekDay;
        int month = 0;
        int week = 0;
        int weekday = 0;
        int day = 0;             // the n of "Jn" or "n"
        int timeSeconds = 7200;  // local clock time of the change
    };

private:
    PosixTimeZone() = default;

    // The change's instant in the given year, in seconds since 1970 UTC.
    static std::int64_t ChangeAt(const Change& change, int year, int offsetBefore);

    int standardOffset = 0;  // seconds east of UTC
    int summerOffset = 0;
    bool hasSummerTime = false;
    Change start;
    Change end;
};

}  // namespace engine::core
