/*
 * Gives the local offset from UTC in seconds, daylight saving included, or 0 when the conversion
 * fails.
 */
#include "engine/core/SystemTimeZone.h"

#include <ctime>

namespace engine::core {

int SystemTimeZone::UtcOffsetAt(std::int64_t utcMillis) const {
    // Division truncates toward zero, so negative times need a step down: -1 ms gives second -1,
    // not 0.
    const std::int64_t wholeSeconds = utcMillis / 1000 - (utcMillis % 1000 < 0 ? 1 : 0);
    const auto seconds = static_cast<std::time_t>(wholeSeconds);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine::core
