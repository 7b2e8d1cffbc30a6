#pragma once

#include <functional>
#include <optional>

#include "engine/core/DateTime.h"

// When an interstitial may play between levels: never for a player who bought the remove-adverts
// product, never below level 13, and at most once per 2 minutes when leaving a level (armed, then
// played after the scene change) and once per 3 minutes before the next level. The two pacing
// clocks are the device's local time, kept apart, and start at "never" each run; a clock set back
// keeps blocking until it has passed the stored time by the full interval.
class AdHelper {
public:
    static constexpr int FirstAdvertLevel = 13;
    static constexpr double ExitIntervalMinutes = 2.0;
    static constexpr double NextIntervalMinutes = 3.0;

    static bool CanPlayExitGameAd() { return canPlayExitGameAd; }
    static void SetCanPlayExitGameAd(bool value) { canPlayExitGameAd = value; }

    static void CheckPlayPlayExitGameInterstitialAd();
    // Disarms the exit advert and shows an interstitial; the callback runs when it closes.
    static void PlayExitGameInterstitialAd(std::function<void()> callback);
    static void CheckPlayPlayNextGameInterstitialAd();

private:
    friend class PlatformRun;

    static void ResetForRun();
    // The rules both checks share, with the clock of the one asking.
    static bool MayPlay(const std::optional<engine::core::DateTime>& last, double intervalMinutes);

    static inline std::optional<engine::core::DateTime> lastExitGameAdTime;
    static inline std::optional<engine::core::DateTime> lastNextGameAdTime;
    static inline bool canPlayExitGameAd = false;
};
