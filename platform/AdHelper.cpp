/*
 * Decides whether an interstitial may play when leaving a level or before the next one, with a
 * separate last-time stamp for each. CheckPlayPlayExitGameInterstitialAd only arms a flag, and
 * PlayExitGameInterstitialAd shows the advert later. The next-level check stamps its time and
 * shows at once.
 */
#include "platform/AdHelper.h"

#include <cstdint>
#include <utility>

#include "engine/core/Clock.h"
#include "platform/AdController.h"
#include "platform/GameServices.h"

namespace {

constexpr const char* removeAdsKey = "RemoveADS";
constexpr double millisPerMinute = 60000.0;

}  // namespace

void AdHelper::ResetForRun() {
    lastExitGameAdTime.reset();
    lastNextGameAdTime.reset();
    canPlayExitGameAd = false;
}

// An empty last skips the pacing test. With a 2-minute interval, 119999 ms gives about 1.99998 and
// is refused, while 120000 ms gives exactly 2.0 and passes.
bool AdHelper::MayPlay(const std::optional<engine::core::DateTime>& last, double intervalMinutes) {
    GameServices& services = GameServices::Current();
    if (services.GetBool(removeAdsKey, false)) return false;
    if (services.CurrentLevel() < FirstAdvertLevel) return false;
    if (last) {
        // Both are local wall-clock readings, so their difference is what the player's clock shows.
        const std::int64_t elapsed = engine::core::Clock::NowLocal().ToUnixMillis() - last->ToUnixMillis();
        const double minutes = static_cast<double>(elapsed) / millisPerMinute;
        if (minutes < intervalMinutes) return false;
    }
    return AdController::IsInterstitialAdReady();
}

void AdHelper::CheckPlayPlayExitGameInterstitialAd() {
    if (!MayPlay(lastExitGameAdTime, ExitIntervalMinutes)) return;
    // Pacing runs from arming, so an armed advert uses up its interval even if it is not shown.
    lastExitGameAdTime = engine::core::Clock::NowLocal();
    canPlayExitGameAd = true;
}

void AdHelper::PlayExitGameInterstitialAd(std::function<void()> callback) {
    canPlayExitGameAd = false;
    AdController::ShowInterstitialAd(std::move(callback), "");
}

void AdHelper::CheckPlayPlayNextGameInterstitialAd() {
    if (!MayPlay(lastNextGameAdTime, NextIntervalMinutes)) return;
    lastNextGameAdTime = engine::core::Clock::NowLocal();
    AdController::ShowInterstitialAd("");
}
