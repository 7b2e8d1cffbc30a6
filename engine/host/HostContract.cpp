/*
 * Holds the table of calls the game can make to its host, and finds an entry by exact name. The
 * table is built on first use and never changes afterwards.
 */
#include "engine/host/HostContract.h"

#include <algorithm>

namespace engine::host {

const std::vector<HostSignature>& HostContract::Calls() {
    using K = HostValue::Kind;
    // Argument order is part of the agreement, since DesktopHost reads by position. For
    // addNotification that is id, title, content, hours, minutes, seconds, timeType, loop and
    // loopInterval, and the answer is the id.
    static const std::vector<HostSignature> calls = {
        {"setUserIdentifier", {K::Text}, K::None},
        {"showBannerAd", {}, K::None},
        {"hideBanerAd", {}, K::None},
        {"isInterstitialAdReady", {}, K::Bool},
        {"showInterstitialAd", {}, K::None},
        {"isRewardedAdReady", {}, K::Bool},
        {"showRewardedAd", {}, K::None},
        {"isNativeAdReady", {}, K::Bool},
        {"showNativeAd", {K::Text}, K::None},
        {"isNativeAdPlaying", {}, K::Bool},
        {"hideNativeAd", {}, K::None},
        {"initNativeAd", {K::Text}, K::None},
        {"logEvent", {K::Text, K::Text}, K::None},
        {"sendMobileGameIsReady", {}, K::None},
        {"startVibrator", {K::Int64List, K::Int32}, K::None},
        {"getLanguageAndCountry", {}, K::Text},
        {"getVersionName", {}, K::Text},
        {"isLogin", {}, K::Bool},
        {"gameLogin", {}, K::None},
        {"startConnectBilling", {}, K::None},
        {"queryShopDetails", {K::Text}, K::None},
        {"buyGood", {K::Text}, K::None},
        {"addNotification",
         {K::Int32, K::Text, K::Text, K::Int32, K::Int32, K::Int32, K::Int32, K::Int32, K::Int64},
         K::Int32},
        {"removeNotification", {K::Int32}, K::None},
        {"startInAppScore", {}, K::None},
    };
    return calls;
}

const HostSignature* HostContract::Find(std::string_view method) {
    const auto& calls = Calls();
    const auto found =
        std::find_if(calls.begin(), calls.end(), [method](const HostSignature& call) { return call.method == method; });
    // The pointer leads into the static table, so callers may keep it while the program runs and
    // must not delete it.
    return found == calls.end() ? nullptr : &*found;
}

}  // namespace engine::host
