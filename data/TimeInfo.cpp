/*
 * Derives life regeneration and its countdown texts from one stored anchor time, compared with the
 * current time on each call. The count adds lives through the player data manager, while the two
 * time queries only read the lives and the anchor. Without a manager, nothing is added and the
 * text comes back empty.
 */
#include "data/TimeInfo.h"

#include <algorithm>
#include <limits>

#include "data/GameConfig.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* record = "TimeInfo";

}  // namespace

void TimeInfo::liveTimeCount() {
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!manager) return;
    const int lives = manager->liveInfo.LivesNum();
    if (lives > GameConfig::MaxLive - 1) return;
    const std::int64_t elapsed = PlayerRecords::Now() - GetFormerTs();
    if (elapsed < 0) {
        // Warned once per setback: lives wait until the clock passes the anchor again.
        if (!warnedClockBack)
            engine::core::Log::Warning("TimeInfo: the clock is " + std::to_string(-elapsed) +
                                       " s before the lives' anchor; no life comes back until it passes it");
        warnedClockBack = true;
        return;
    }
    warnedClockBack = false;
    if (elapsed < GameConfig::MSecondPerLive) return;
    // Whole intervals are counted, capped by the free places: with 3 of 5 lives and 3.5 intervals
    // elapsed, min(3, 2) adds 2. Fixing the count before the loop keeps it independent of what
    // AddLive changes.
    const std::int64_t count = std::min<std::int64_t>(elapsed / GameConfig::MSecondPerLive, GameConfig::MaxLive - lives);
    for (std::int64_t i = 0; i < count; ++i) manager->liveInfo.AddLive();
}

std::int64_t TimeInfo::GetFormerTs() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    // Without settings the anchor reads as the present, so no time seems to have elapsed.
    return settings ? settings->ReadSetting<std::int64_t>(PlayerSettingEnum::Ts) : PlayerRecords::Now();
}

int TimeInfo::GetLEftTime() const {
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    const int lives = manager ? manager->liveInfo.LivesNum() : 0;
    // Equals the missing lives times the interval, minus the time since the anchor.
    const std::int64_t left = GetFormerTs() - std::int64_t{lives} * GameConfig::MSecondPerLive - PlayerRecords::Now() +
                              GameConfig::MaxLive * GameConfig::MSecondPerLive;
    return static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string TimeInfo::getTime() {
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!manager) return {};
    // Returns without touching timeTxt, which keeps its earlier text.
    if (manager->infinity.IsInfinity()) return manager->infinity.GetDesc();
    if (manager->liveInfo.LivesNum() > GameConfig::MaxLive - 1)
        timeTxt = PlayerRecords::Localize("Max");
    else
        timeTxt = PlayerRecords::Duration(GetFormerTs() + GameConfig::MSecondPerLive - PlayerRecords::Now());
    return timeTxt;
}
