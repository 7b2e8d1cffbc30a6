/*
 * Turns the game's calls into host method calls by name, and the host's named callbacks into calls
 * on the advert, analytics, login and purchase code. The constructor registers the callbacks
 * before Init looks the host up, so the handlers are in place when binding happens. Outgoing calls
 * go through CallGuarded or CallUnguarded, which make the bridge on first use. Callback text that
 * must be a flag, number or list is parsed first, and a wrong shape is logged and dropped. Login
 * token parts and billing state live in the object, while the host reference is static.
 */
#include "platform/CrossAndroid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/HostRegistry.h"
#include "platform/AdController.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/EventParams.h"
#include "platform/GameServices.h"
#include "platform/PlatformController.h"

using engine::host::HostBinding;
using engine::host::HostValue;

namespace {

// Used as the lookup key for GetLocalization, so rewording it also changes which entry is looked
// up.
constexpr const char* connectionToastKey = "Purchase failed, please check your internet connection";
constexpr float checkConnectSeconds = 5;

GameServices& Services() { return GameServices::Current(); }

// "true" or "false" in any case.
std::optional<bool> ParseYesNo(std::string_view text) {
    const auto equals = [text](std::string_view word) {
        // The four-iterator form compares lengths too, so "" and "true " match neither word. Only
        // the text is lowered, so the word must be given in lower case. The cast matters because
        // tolower is undefined for negative char values.
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

// The whole text must be one number that fits an int: "42" and "-1" pass, while "", "+42", "42 "
// and "3000000000" give none.
std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A JSON array of texts, or none when the text is anything else (all or nothing).
std::optional<std::vector<std::string>> ParseTextArray(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an array,
    // so the next test covers both bad JSON and JSON of another kind.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) return std::nullopt;
    std::vector<std::string> items;
    for (const auto& item : json) {
        if (!item.is_string()) return std::nullopt;
        items.push_back(item.get<std::string>());
    }
    return items;
}

// The level is read when the event is sent. At level 14 with result "_pay" the parameters are
// level 14 and result "_pay"; without a result, only the level goes out.
void TraceLevelEvent(std::string name, std::optional<std::string_view> result = std::nullopt) {
    EventParams params{{"level", Services().CurrentLevel()}};
    if (result) params.Add("result", std::string(*result));
    AnalysisController::TraceEvent(name, params);
}

}  // namespace

CrossAndroid::CrossAndroid() { RegisterCallbacks(); }

CrossAndroid::~CrossAndroid() = default;

CrossAndroid& CrossAndroid::Instance() {
    if (CrossAndroid* live = instance.Get()) return *live;
    CrossAndroid& bridge =
        engine::core::GameObject::Create(std::string(ObjectName)).AddComponent<CrossAndroid>();
    // Stored before Init, so EnsureBound finds this object during binding and does not make a
    // second one.
    instance = bridge;
    Init();
    return bridge;
}

void CrossAndroid::Init() {
    // Cleared before the lookup, so a failed or absent host leaves nothing of an earlier binding
    // behind.
    inited = false;
    activity.Reset();
    const auto lookup = engine::host::HostRegistry::Find(HostClassName);
    switch (lookup.binding) {
        case HostBinding::Present:
            activity = lookup.host;
            // A lookup that reports Present but carries a null host still counts as unbound.
            inited = activity.Get() != nullptr;
            return;
        case HostBinding::Failing:
            Services().LogError("CrossAndroid: the host activity class name is wrong: " + std::string(HostClassName) +
                                " (" + lookup.failure + ")");
            return;
        // Running with no host is an accepted state, so nothing is logged.
        case HostBinding::None:
            return;
    }
}

// Dropping the instance makes the next call of the new run create and bind a fresh bridge. The
// token and billing state need no reset here because they belong to the object.
void CrossAndroid::ResetForRun() {
    instance.Reset();
    inited = false;
    activity.Reset();
}

void CrossAndroid::EnsureBound() {
    // The first call of a run binds, whichever call it is; with no Application there is nothing to bind in.
    if (!instance.Get() && engine::core::Application::Current()) Instance();
}

// The inited test must follow EnsureBound, or the first call of a run would be dropped before
// binding had a chance. The second EnsureBound, inside CallUnguarded, then finds the instance and
// does nothing.
HostValue CrossAndroid::CallGuarded(std::string_view method, std::vector<HostValue> arguments) {
    EnsureBound();
    if (!inited) return HostValue();
    return CallUnguarded(method, std::move(arguments));
}

// Skips the inited flag but still asks the reference for its host on each call, so a null host
// gives an empty value and is never dereferenced.
HostValue CrossAndroid::CallUnguarded(std::string_view method, std::vector<HostValue> arguments) {
    EnsureBound();
    if (engine::host::IHostActivity* host = activity.Get()) return host->Call(method, arguments);
    return HostValue();
}

void CrossAndroid::SetUserIdentifier(std::string_view userId) {
    Services().Log("AdManager: SetUserIdentifier");
    CallGuarded("setUserIdentifier", {userId});
}

void CrossAndroid::ShowBannerAd() {
    Services().Log("AdManager: ShowBanner");
    CallGuarded("showBannerAd");
}

void CrossAndroid::HideBannerAd() {
    Services().Log("AdManager: HideBannerAd");
    CallGuarded("hideBanerAd");
}

bool CrossAndroid::IsInterstitialAdReady() {
    Services().Log("AdManager: IsInterstitialAdReady");
    return CallGuarded("isInterstitialAdReady").AsBool();
}

void CrossAndroid::ShowInterstitialAd() {
    Services().Log("AdManager: ShowInterstitialAd");
    CallGuarded("showInterstitialAd");
}

bool CrossAndroid::IsRewardedAdReady() {
    Services().Log("AdManager: IsRewardedAdReady");
    return CallGuarded("isRewardedAdReady").AsBool();
}

void CrossAndroid::ShowRewardedAd() {
    Services().Log("AdManager: ShowRewardedAd");
    CallGuarded("showRewardedAd");
}

bool CrossAndroid::IsNativeAdReady() {
    Services().Log("AdManager: IsNativeAdReady");
    return CallGuarded("isNativeAdReady").AsBool();
}

void CrossAndroid::ShowNativeAd(std::string_view nativeAdTransform) {
    CallGuarded("showNativeAd", {nativeAdTransform});
}

bool CrossAndroid::IsNativeAdPlaying() {
    Services().LogWarning("AdManager: IsNativeAdPlaying");
    return CallGuarded("isNativeAdPlaying").AsBool();
}

void CrossAndroid::HideNativeAd() { CallGuarded("hideNativeAd"); }

void CrossAndroid::InitNativeAd(std::string_view nativeAdConfig) { CallUnguarded("initNativeAd", {nativeAdConfig}); }

void CrossAndroid::LogEvent(std::string_view eventName, std::string_view jsonStr) {
    Services().Log("LogEvent:" + std::string(eventName) + " jsonStr is " + std::string(jsonStr));
    CallGuarded("logEvent", {eventName, jsonStr});
}

void CrossAndroid::SendMobileGameIsReady() {
    Services().Log("CrossAndroid: SendMobileGameIsReady");
    CallGuarded("sendMobileGameIsReady");
}

void CrossAndroid::StartVibrator(const std::vector<std::int64_t>& pattern, int repeat) {
    Services().Log("StartVibrator");
    CallUnguarded("startVibrator", {pattern, repeat});
}

std::string CrossAndroid::GetLanguageAndCountry() { return CallUnguarded("getLanguageAndCountry").AsText(); }

std::string CrossAndroid::GetVersionName() { return CallUnguarded("getVersionName").AsText(); }

bool CrossAndroid::IsLogin() { return CallUnguarded("isLogin").AsBool(); }

void CrossAndroid::GameLogin() { CallUnguarded("gameLogin"); }

void CrossAndroid::InAppScore() { CallUnguarded("startInAppScore"); }

void CrossAndroid::startConnectBilling() {
    // Stays false until the host answers, so a purchase started in between shows the connection
    // toast.
    billingConnected = false;
    CallUnguarded("startConnectBilling");
}

void CrossAndroid::queryShopDetails(const std::vector<std::pair<std::string, std::string>>& idName) {
    // An ordered object keeps the caller's order, and an empty list is sent as {} where a default
    // value would be null. Ids a and b named A and B become {"a":"A","b":"B"}. A repeated id keeps
    // its first place and takes the last name.
    nlohmann::ordered_json products = nlohmann::ordered_json::object();
    for (const auto& [id, name] : idName) products[id] = name;
    // Compact output with non-ASCII text left as it is. The replace handler swaps invalid UTF-8
    // for the replacement character; the default handler would throw and the query would not be
    // sent.
    CallUnguarded("queryShopDetails", {products.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

void CrossAndroid::BuyGoods(std::string_view goodName) {
    if (!billingConnected) Services().Tip(Services().GetLocalization(connectionToastKey));
    // The host is tested here because the call's empty result cannot tell a missing host from one
    // that returned nothing.
    if (activity.Get()) {
        CallUnguarded("buyGood", {goodName});
        return;
    }
    if (engine::host::HostCallbackQueue* queue = engine::host::HostCallbackQueue::Current()) {
        // Goes through the same registered callback a host answer would use, so OnConsumeFailed
        // ends the purchase in both cases, and it runs after this call has returned to its caller.
        queue->Post("onConsumeFailed", "HOST_UNAVAILABLE");
    } else {
        Services().LogError("CrossAndroid: no host and no callback queue; the purchase stays unanswered");
    }
}

// The host receives these nine values by position, so their order here must match its method.
int CrossAndroid::AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute,
                                  int second, int timeType, int loop, std::int64_t loopInterval) {
    return CallGuarded("addNotification", {id, title, content, hour, minute, second, timeType, loop, loopInterval})
        .AsInt32();
}

void CrossAndroid::RemoveNotification(int id) { CallUnguarded("removeNotification", {id}); }

engine::core::Routine CrossAndroid::CheckConnect() {
    while (true) {
        // Tested again on each pass, so a connection lost later is noticed within about 5 seconds.
        // If no answer has come by the next pass, the request is sent again.
        if (!billingConnected) startConnectBilling();
        co_await engine::core::WaitSeconds(checkConnectSeconds);
    }
}

// Each call starts another endless loop, so one call per bridge is enough.
void CrossAndroid::StartConnectIenum() { StartRoutine(CheckConnect()); }

// The name is copied into the wrapper for the error line. Exceptions derived from std::exception
// are logged there and go no further.
void CrossAndroid::Register(std::string name, Handler handler) {
    RegisterMethod(name, [name, handler = std::move(handler)](std::string_view text) {
        // Nothing the host sends may throw out of the dispatcher.
        try {
            handler(text);
        } catch (const std::exception& error) {
            Services().LogError("CrossAndroid: " + name + " failed: " + error.what());
        }
    });
}

// Text other than true or false is logged and not forwarded, so the receiver keeps its former
// state and does not take a bad value as false.
void CrossAndroid::RegisterYesNo(std::string name, std::string logLine, std::function<void(bool)> forward) {
    Register(name, [name, logLine = std::move(logLine), forward = std::move(forward)](std::string_view text) {
        Services().Log(logLine);
        const std::optional<bool> value = ParseYesNo(text);
        if (!value) {
            Services().LogWarning("CrossAndroid: " + name + " takes true or false; ignored");
            return;
        }
        forward(*value);
    });
}

void CrossAndroid::RegisterCallbacks() {
    Register("OnAppsFlyerReturnStatus", [](std::string_view text) {
        Services().Log("OnAppsFlyerReturnStatus:" + std::string(text));
        // A reported 0 is still a value: the test asks whether the optional holds one, not whether
        // the number is nonzero.
        if (const std::optional<int> status = ParseWholeNumber(text)) {
            AnalysisController::OnAppsFlyerReturnStatus(*status);
        } else {
            Services().LogWarning("CrossAndroid: OnAppsFlyerReturnStatus takes a whole number; ignored");
        }
    });
    RegisterYesNo("OnBannerAdLoadState", "AdManager: OnBannerAdLoadState", AdController::OnBannerAdLoadState);
    RegisterYesNo("OnInterstitialAdLoadState", "AdManager: OnInterstitialAdLoadState",
                  AdController::OnInterstitialAdLoadState);
    RegisterYesNo("OnRewardedAdLoadState", "AdManager: OnRewardedAdLoadState", AdController::OnRewardedAdLoadState);
    Register("OnInterstitialAdDisplay", [](std::string_view) {
        Services().Log("AdManager: OnInterstitialAdDisplay");
        AdController::OnInterstitialAdDisplay();
    });
    Register("OnInterstitialAdHidden", [](std::string_view) {
        Services().Log("AdManager: OnInterstitialAdHidden");
        AdController::OnInterstitialAdHidden();
    });
    Register("OnRewardedAdDisplay", [](std::string_view) {
        Services().Log("AdManager: OnRewardedAdDisplay");
        AdController::OnRewardedAdDisplay();
    });
    Register("OnRewardedAdComplete", [](std::string_view) {
        Services().Log("AdManager: OnRewardedAdComplete");
        AdController::OnRewardedAdComplete();
    });
    // Registered by hand because its log line includes the received text, which the fixed line of
    // RegisterYesNo cannot do.
    Register("OnRewardedAdHidden", [](std::string_view text) {
        Services().Log("AdManager: OnRewardedAdHidden:" + std::string(text));
        const std::optional<bool> completed = ParseYesNo(text);
        if (!completed) {
            Services().LogWarning("CrossAndroid: OnRewardedAdHidden takes true or false; ignored");
            return;
        }
        AdController::OnRewardedAdHidden(*completed);
    });
    Register("OnUserRewarded", [](std::string_view) {
        Services().Log("AdManager: OnUserRewarded");
        AdController::OnUserRewarded();
    });
    Register("OnNativeAdLoaded", [](std::string_view) { AdController::OnNativeAdLoaded(); });
    // The token comes in two parts. The first assigns, replacing any leftover, and the second
    // appends and sends it on, so "abc" then "def" gives "abcdef". The host must send them in this
    // order.
    Register("LoginSuccess1", [this](std::string_view part) { idToken = part; });
    Register("LoginSuccess2", [this](std::string_view part) { OnLoginSuccess2(part); });
    Register("LoginFail", [](std::string_view) { PlatformController::LoginFail(); });
    Register("onBillingServiceConnected", [this](std::string_view text) { OnBillingServiceConnected(text); });
    // Takes no text and only clears the flag; the watchdog does the reconnecting on its next pass.
    RegisterMethod("onBillingServiceDisconnected", [this] { billingConnected = false; });
    Register("onSkuDetailsResponse", [this](std::string_view text) { OnSkuDetailsResponse(text); });
    // Success and failure of the launch share one event name per product and differ only in
    // result, "_pay" or "_hint". Nothing is awarded at this point; that waits for
    // onConsumePurchase.
    Register("onLaunchBillingFlowSuccess", [](std::string_view product) {
        TraceLevelEvent(std::string(AnalysisEventNames::ClickInpurPrefix) + std::string(product), "_pay");
    });
    Register("onLaunchBillingFlowFail", [](std::string_view product) {
        TraceLevelEvent(std::string(AnalysisEventNames::ClickInpurPrefix) + std::string(product), "_hint");
    });
    Register("onConsumePurchase", [this](std::string_view text) { OnConsumePurchase(text); });
    Register("onConsumeFailed", [this](std::string_view reason) { OnConsumeFailed(reason); });
}

void CrossAndroid::OnLoginSuccess2(std::string_view part) {
    idToken += part;
    // The token goes on once and is not kept here.
    const std::string token = std::exchange(idToken, std::string());
    PlatformController::LoginSuccess(token);
}

void CrossAndroid::OnBillingServiceConnected(std::string_view text) {
    // An exact comparison, unlike ParseYesNo: any text but "true" counts as not connected.
    billingConnected = text == "true";
    // The flag is set first, so code started here already sees billing as connected.
    if (billingConnected) Services().StartGoodsInfo(*this);
}

void CrossAndroid::OnSkuDetailsResponse(std::string_view text) {
    if (text.empty()) {
        Services().LogError("onSkuDetailsResponse: the answer was empty");
        return;
    }
    Services().LogWarning("onSkuDetailsResponse:" + std::string(text));
    // The details are only read through; the game's prices come from its offer table.
    if (!ParseTextArray(text)) Services().LogWarning("CrossAndroid: onSkuDetailsResponse takes a JSON array of texts");
}

void CrossAndroid::OnConsumePurchase(std::string_view text) {
    Services().LogError("onConsumePurchase:" + std::string(text));
    const std::optional<std::vector<std::string>> products = ParseTextArray(text);
    // Only text of the wrong shape stops here. An empty array is valid and simply awards nothing.
    if (!products) {
        Services().LogWarning("CrossAndroid: onConsumePurchase takes a JSON array of product ids; nothing was awarded");
        return;
    }
    // Held in a local for the whole loop because row points into it.
    const std::vector<GameServices::OfferRow> offers = Services().Offers();
    for (const std::string& product : *products) {
        const auto row = std::find_if(offers.begin(), offers.end(), [&product](const GameServices::OfferRow& offer) {
            return offer.productId == product;
        });
        // The store's product id is translated to the offer's own id, using the first matching
        // row. Products without a row are passed over and the rest still handled; a product listed
        // twice is awarded twice.
        if (row != offers.end()) Services().OnAward(row->id, true);
    }
}

// The game is told before the event is traced. The reason becomes part of the event name, so
// "HOST_UNAVAILABLE" is traced as "fail_HOST_UNAVAILABLE" with the level and no result.
void CrossAndroid::OnConsumeFailed(std::string_view reason) {
    Services().OnBuyFailed(reason);
    TraceLevelEvent(std::string(AnalysisEventNames::FailPrefix) + std::string(reason));
}
