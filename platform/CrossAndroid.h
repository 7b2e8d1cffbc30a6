#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/host/HostContract.h"
#include "engine/host/HostValue.h"
#include "engine/host/IHostActivity.h"
#include "platform/INotificationHelper.h"

// The one place the game speaks to its host activity. It calls host methods by name, and takes the
// host's callbacks by name on its object "CrossAndroidObject", forwarding them to the facades.
//
// Binding happens once a run, when Instance first makes the object (the first call of any kind does
// that). While no host is bound the
// guarded calls send nothing and answer false, 0 or nothing; the unguarded ones have no host to reach
// and answer false or the empty text. Some calls write a line to the game's log first, bound or not.
class CrossAndroid final : public engine::core::Behaviour, public INotificationHelper {
public:
    static constexpr std::string_view HostClassName = engine::host::HostContract::ActivityClass;
    static constexpr std::string_view ObjectName = engine::host::HostContract::ReceiverObject;

    CrossAndroid();
    ~CrossAndroid() override;

    // The bridge of this run, made with its object and bound on first use. Needs a running Application.
    static CrossAndroid& Instance();
    // Looks the host up and binds it; a failing lookup is logged as an error and leaves it unbound.
    static void Init();
    static bool Inited() { return inited; }

    // Whether the store's billing service is connected.
    bool connectSuccess() const { return billingConnected; }

    static void SetUserIdentifier(std::string_view userId);
    static void ShowBannerAd();
    static void HideBannerAd();
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd();
    static bool IsRewardedAdReady();
    static void ShowRewardedAd();
    static bool IsNativeAdReady();
    static void ShowNativeAd(std::string_view nativeAdTransform);
    static bool IsNativeAdPlaying();
    static void HideNativeAd();
    static void InitNativeAd(std::string_view nativeAdConfig);
    static void LogEvent(std::string_view eventName, std::string_view jsonStr);
    static void SendMobileGameIsReady();
    static void StartVibrator(const std::vector<std::int64_t>& pattern, int repeat);
    static std::string GetLanguageAndCountry();
    static std::string GetVersionName();
    static bool IsLogin();
    static void GameLogin();
    static void InAppScore();

    // Billing: clears connectSuccess first, then asks the host to connect.
    void startConnectBilling();
    // Asks for the details of products: one member per product, its id as name and value, in order.
    void queryShopDetails(const std::vector<std::pair<std::string, std::string>>& idName);
    // Toasts the connection failure first while billing is not connected; the host is asked either
    // way, and its answer closes the game's busy overlay. With no host at all, the bridge answers
    // "onConsumeFailed" "HOST_UNAVAILABLE" itself on the next frame, so that overlay still closes.
    void BuyGoods(std::string_view goodName);

    int AddNotification(int id, std::string_view title, std::string_view content, int hour, int minute, int second,
                        int timeType, int loop, std::int64_t loopInterval) override;
    void RemoveNotification(int id) override;

    // The billing watchdog: while billing is not connected, asks for a connection, then again every
    // 5 seconds; it never ends.
    engine::core::Routine CheckConnect();
    void StartConnectIenum();

private:
    friend class PlatformRun;

    using Handler = std::function<void(std::string_view)>;

    static void EnsureBound();
    static engine::host::HostValue CallGuarded(std::string_view method,
                                               std::vector<engine::host::HostValue> arguments = {});
    static engine::host::HostValue CallUnguarded(std::string_view method,
                                                 std::vector<engine::host::HostValue> arguments = {});
    static void ResetForRun();

    void Register(std::string name, Handler handler);
    void RegisterYesNo(std::string name, std::string logLine, std::function<void(bool)> forward);
    void RegisterCallbacks();

    void OnLoginSuccess2(std::string_view part);
    void OnBillingServiceConnected(std::string_view text);
    void OnSkuDetailsResponse(std::string_view text);
    void OnConsumePurchase(std::string_view text);
    void OnConsumeFailed(std::string_view reason);

    static inline engine::core::Ref<CrossAndroid> instance;
    static inline bool inited = false;
    static inline engine::core::Ref<engine::host::IHostActivity> activity;

    std::string idToken;
    bool billingConnected = false;
};
