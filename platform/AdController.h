#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/NativeAdDisplayConfig.h"
#include "platform/PlatformEvent.h"

// Banner, interstitial and rewarded adverts through the host bridge. It keeps what to run when an
// advert ends and reports each displayed advert to analytics. A stored action runs once: a repeated
// host callback pays nothing more. Callers capture screens by Ref, so a late callback never reaches
// a closed one.
class AdController {
public:
    // Raised the first time the banner reports a successful load.
    static inline PlatformEvent OnBannerFirstLoaded;
    // Raised when a rewarded advert reports a successful load and when one closes.
    static inline PlatformEvent OnRewardAdStateChanged;
    static inline PlatformEvent OnNativeAdLoadedEvent;

    static void SetUserIdentifier(std::string_view userId);

    static bool IsBannerAdReady() { return isBannerLoaded; }
    // Unless the player data has loaded and the remove-adverts product is owned.
    static void ShowBannerAd();
    static void HideBannerAd();

    static bool IsInterstitialAdPlaying() { return isInterstitialAdPlaying; }
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd(std::string_view reason);
    // Nothing is shown or stored, and the callback never runs, when no interstitial is ready.
    static void ShowInterstitialAd(std::function<void()> callback, std::string_view reason);

    static bool IsRewardedAdPlaying() { return isRewardAdPlaying; }
    static bool IsRewardedAdReady();
    // With no advert ready: the loading toast, and the action never runs. Otherwise the action runs
    // when the host reports the reward earned, not when the advert merely closes.
    static void ShowRewardedAd(std::function<void()> watchCompletedAction, std::string_view reason);

    static bool IsNativeAdReady();
    static bool IsNativeAdPlaying();
    static void ShowNativeAd(const NativeAdDisplayConfig& nativeAdTransform);
    static void HideNativeAd();
    static void InitNativeAd(std::string_view nativeAdConfig);

    // The host's callbacks, forwarded by the bridge.
    static void OnBannerAdLoadState(bool loadState);
    static void OnInterstitialAdLoadState(bool loadState);
    static void OnRewardedAdLoadState(bool loadState);
    static void OnInterstitialAdDisplay();
    static void OnInterstitialAdHidden();
    static void OnRewardedAdDisplay();
    static void OnRewardedAdComplete();
    static void OnRewardedAdHidden(bool isCompleted);
    static void OnUserRewarded();
    static void OnNativeAdLoaded();

private:
    friend class PlatformRun;

    static void ResetForRun();

    static inline std::function<void()> WatchVideoCompletedAction;
    static inline std::function<void()> WatchInterstitialCompletedAction;
    static inline std::string watchInterstitialReason;
    static inline std::string watchVideoReason;
    static inline bool isBannerLoaded = false;
    static inline bool isInterstitialAdPlaying = false;
    static inline bool isRewardAdPlaying = false;
};
