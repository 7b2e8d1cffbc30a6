/*
 * Passes advert requests to the host through CrossAndroid and turns the host's callbacks into
 * events, analytics and stored actions. A show call checks readiness, then records the playing
 * flag, the action and the reason before it calls the host; the display callback reports that
 * reason, and a later callback runs the action. All state is static, with one action slot for
 * interstitials and one for rewarded adverts, so a new show replaces what the last one stored.
 */
#include "platform/AdController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/CrossAndroid.h"
#include "platform/EventParams.h"
#include "platform/GameServices.h"
#include "platform/NetManager.h"

namespace {

constexpr const char* videoLoadingKey = "视频正在加载中";
constexpr const char* removeAdsKey = "RemoveADS";

GameServices& Services() { return GameServices::Current(); }

void TracePlacement(std::string_view eventName, const std::string& placement) {
    AnalysisController::TraceEvent(eventName,
                                   EventParams{{"placement", placement}, {"level", Services().CurrentLevel()}});
}

// Takes the stored action out before running it, so it runs once even if it shows the next advert.
void RunOnce(std::function<void()>& stored) {
    // An empty slot does nothing. Clearing the slot after the call instead would erase an action
    // stored by the one that just ran.
    if (std::function<void()> action = std::exchange(stored, nullptr)) action();
}

}  // namespace

// Listeners are dropped along with the state, so they must subscribe again for the next run.
// Pending actions are discarded without being run.
void AdController::ResetForRun() {
    OnBannerFirstLoaded.Clear();
    OnRewardAdStateChanged.Clear();
    OnNativeAdLoadedEvent.Clear();
    WatchVideoCompletedAction = nullptr;
    WatchInterstitialCompletedAction = nullptr;
    watchInterstitialReason.clear();
    watchVideoReason.clear();
    isBannerLoaded = false;
    isInterstitialAdPlaying = false;
    isRewardAdPlaying = false;
}

void AdController::SetUserIdentifier(std::string_view userId) { CrossAndroid::SetUserIdentifier(userId); }

void AdController::ShowBannerAd() {
    // Before the player data has loaded the remove-adverts flag is not known yet: ask for the banner.
    if (Services().InitEnd() && Services().GetBool(removeAdsKey, false)) return;
    CrossAndroid::ShowBannerAd();
}

void AdController::HideBannerAd() { CrossAndroid::HideBannerAd(); }

bool AdController::IsInterstitialAdReady() { return CrossAndroid::IsInterstitialAdReady(); }

// The null callback still overwrites the slot, so an action left from an earlier advert does not
// run when this one closes.
void AdController::ShowInterstitialAd(std::string_view reason) { ShowInterstitialAd(nullptr, reason); }

void AdController::ShowInterstitialAd(std::function<void()> callback, std::string_view reason) {
    engine::core::Log::Info("ShowInterstitialAd:" + std::string(reason));
    // Leaves before any state changes, so a refused request keeps the action and reason already
    // stored.
    if (!IsInterstitialAdReady()) return;
    isInterstitialAdPlaying = true;
    WatchInterstitialCompletedAction = std::move(callback);
    watchInterstitialReason = reason;
    CrossAndroid::ShowInterstitialAd();
}

bool AdController::IsRewardedAdReady() { return CrossAndroid::IsRewardedAdReady(); }

void AdController::ShowRewardedAd(std::function<void()> watchCompletedAction, std::string_view reason) {
    engine::core::Log::Info("ShowRewardedAd:" + std::string(reason));
    if (!IsRewardedAdReady()) {
        Services().Tip(Services().GetLocalization(videoLoadingKey));
        return;
    }
    // Set before the host is called, so a callback that arrives during that call already finds the
    // flag, action and reason in place.
    isRewardAdPlaying = true;
    WatchVideoCompletedAction = std::move(watchCompletedAction);
    watchVideoReason = reason;
    CrossAndroid::ShowRewardedAd();
}

bool AdController::IsNativeAdReady() { return CrossAndroid::IsNativeAdReady(); }

bool AdController::IsNativeAdPlaying() { return CrossAndroid::IsNativeAdPlaying(); }

void AdController::ShowNativeAd(const NativeAdDisplayConfig& nativeAdTransform) {
    const std::string json = nativeAdTransform.ToJson();
    Services().LogError("AdController:ShowNativeAd jsonStr is :" + json);
    CrossAndroid::ShowNativeAd(json);
}

void AdController::HideNativeAd() { CrossAndroid::HideNativeAd(); }

void AdController::InitNativeAd(std::string_view nativeAdConfig) { CrossAndroid::InitNativeAd(nativeAdConfig); }

void AdController::OnBannerAdLoadState(bool loadState) {
    // Later loads raise nothing: the flag stays set until ResetForRun.
    if (!loadState || isBannerLoaded) return;
    isBannerLoaded = true;
    OnBannerFirstLoaded.Invoke("AdController.OnBannerFirstLoaded");
}

void AdController::OnInterstitialAdLoadState(bool) {}

void AdController::OnRewardedAdLoadState(bool loadState) {
    // A failed load is not announced to listeners.
    if (loadState) OnRewardAdStateChanged.Invoke("AdController.OnRewardAdStateChanged");
}

void AdController::OnInterstitialAdDisplay() { TracePlacement(AnalysisEventNames::AdInter, watchInterstitialReason); }

void AdController::OnInterstitialAdHidden() {
    // Lowered before the action runs, so the action sees no interstitial playing and may show
    // another, which sets the flag again.
    isInterstitialAdPlaying = false;
    RunOnce(WatchInterstitialCompletedAction);
    if (auto* net = engine::framework::ComponentRegistry::GetComponent<NetManager>()) net->InterstitialCompleted();
}

void AdController::OnRewardedAdDisplay() { TracePlacement(AnalysisEventNames::AdVideo, watchVideoReason); }

void AdController::OnRewardedAdComplete() {}

void AdController::OnRewardedAdHidden(bool) {
    // Lowered before the event, so listeners that ask IsRewardedAdPlaying get false. The stored
    // action is left alone, so OnUserRewarded can still run it if the reward is reported after the
    // close.
    isRewardAdPlaying = false;
    OnRewardAdStateChanged.Invoke("AdController.OnRewardAdStateChanged");
}

void AdController::OnUserRewarded() { RunOnce(WatchVideoCompletedAction); }

void AdController::OnNativeAdLoaded() { OnNativeAdLoadedEvent.Invoke("AdController.OnNativeAdLoadedEvent"); }
