/*
 * Keeps each replaced source or zone and reinstalls it on destruction, so nested overrides must
 * end in reverse order.
 */
#include "engine/core/ClockOverride.h"

#include "engine/core/Clock.h"

namespace engine::core {

ClockOverride::ClockOverride(std::unique_ptr<TimeSource> source, std::unique_ptr<TimeZone> zone) {
    if (source) previousSource = Clock::InstallSource(std::move(source));
    if (zone) previousZone = Clock::InstallZone(std::move(zone));
}

ClockOverride::~ClockOverride() {
    // Null means nothing was replaced; installing it would select the machine's source.
    if (previousSource) Clock::InstallSource(std::move(previousSource));
    if (previousZone) Clock::InstallZone(std::move(previousZone));
}

}  // namespace engine::core
