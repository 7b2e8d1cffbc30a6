/*
 * Answers time queries through two process-wide holders, one for the instant and one for the zone,
 * each built with the machine's implementation on first use. Queries go back to the holders on
 * each call, so an installed replacement takes effect at once. Swaps take no lock, so they belong
 * where no other thread is querying.
 */
#include "engine/core/Clock.h"

#include "engine/core/SystemTimeSource.h"
#include "engine/core/SystemTimeZone.h"

namespace engine::core {

namespace {

std::unique_ptr<TimeSource>& Source() {
    static std::unique_ptr<TimeSource> source = std::make_unique<SystemTimeSource>();
    return source;
}

std::unique_ptr<TimeZone>& Zone() {
    static std::unique_ptr<TimeZone> zone = std::make_unique<SystemTimeZone>();
    return zone;
}

// Rounds down where plain division rounds toward zero: -1 ms falls in second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::int64_t Clock::NowUtcMillis() { return Source()->NowUtcMillis(); }

std::int64_t Clock::NowUtcSeconds() { return FloorDiv(NowUtcMillis(), 1000); }

DateTime Clock::NowLocal() { return ToLocal(NowUtcMillis()); }

DateTime Clock::ToLocal(std::int64_t utcMillis) {
    return DateTime::FromUnixMillis(utcMillis + Zone()->UtcOffsetAt(utcMillis) * 1000LL);
}

std::int64_t Clock::FromLocal(const DateTime& local) { return Zone()->ToUtcMillis(local); }

int Clock::UtcOffsetAt(std::int64_t utcMillis) { return Zone()->UtcOffsetAt(utcMillis); }

std::unique_ptr<TimeSource> Clock::InstallSource(std::unique_ptr<TimeSource> source) {
    // The move leaves the holder null, so it is refilled before returning; queries dereference it
    // unchecked.
    auto previous = std::move(Source());
    Source() = source ? std::move(source) : std::make_unique<SystemTimeSource>();
    return previous;
}

std::unique_ptr<TimeZone> Clock::InstallZone(std::unique_ptr<TimeZone> zone) {
    auto previous = std::move(Zone());
    Zone() = zone ? std::move(zone) : std::make_unique<SystemTimeZone>();
    return previous;
}

}  // namespace engine::core
