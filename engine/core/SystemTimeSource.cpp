/*
 * Reads the system clock as whole milliseconds since the Unix epoch, rounding down even before it.
 */
#include "engine/core/SystemTimeSource.h"

#include <chrono>

namespace engine::core {

std::int64_t SystemTimeSource::NowUtcMillis() const {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return now.time_since_epoch().count();
}

}  // namespace engine::core
