/*
 * Keeps unlimited lives as one stored end time and derives the rest by comparing it with
 * PlayerRecords::Now on each call.
 */
#include "data/Infinity.h"

#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"

namespace {

constexpr const char* record = "Infinity";

}  // namespace

std::int64_t Infinity::GetEndTime() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<std::int64_t>(PlayerSettingEnum::InfinityLastTime) : 0;
}

bool Infinity::IsInfinity() const { return PlayerRecords::Now() < GetEndTime(); }

void Infinity::AddInfinityTime(std::int64_t num) {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    // Time left is extended, not replaced: with 600 seconds running, adding 3600 leaves 4200. An
    // end already past counts from now.
    const std::int64_t from = IsInfinity() ? GetEndTime() : PlayerRecords::Now();
    settings->SaveSetting(PlayerSettingEnum::InfinityLastTime, from + num);
}

std::string Infinity::GetDesc() const { return PlayerRecords::Duration(GetEndTime() - PlayerRecords::Now()); }
