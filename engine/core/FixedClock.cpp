/*
 * Rounds seconds to whole milliseconds; a negative amount moves the clock back.
 */
#include "engine/core/FixedClock.h"

#include <cmath>

namespace engine::core {

void FixedClock::AdvanceSeconds(double seconds) { AdvanceMillis(std::llround(seconds * 1000.0)); }

}  // namespace engine::core
