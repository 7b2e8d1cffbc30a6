/*
 * Turns a local time into an instant by trying the offsets in force a day either side and keeping
 * the one that holds at its own result.
 */
#include "engine/core/TimeZone.h"

namespace engine::core {

std::int64_t TimeZone::ToUtcMillis(const DateTime& local) const {
    constexpr std::int64_t day = 86'400'000;
    const std::int64_t localMillis = local.ToUnixMillis();
    const int before = UtcOffsetAt(localMillis - day);
    const int after = UtcOffsetAt(localMillis + day);
    const std::int64_t withBefore = localMillis - before * 1000LL;
    const std::int64_t withAfter = localMillis - after * 1000LL;
    const bool beforeFits = UtcOffsetAt(withBefore) == before;
    const bool afterFits = UtcOffsetAt(withAfter) == after;
    // 02:30 with +2h turning to +1h at 01:00 UTC fits as 00:30 and 01:30; the smaller offset picks
    // 01:30.
    if (beforeFits && afterFits) return before < after ? withBefore : withAfter;
    if (afterFits) return withAfter;
    return withBefore;
}

}  // namespace engine::core
