#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostContract.h"

namespace host_testing {

// Stands where the bridge stands: on an object named as the host's callbacks expect, it records each
// callback it has a method for, with its text (none for a method called without one) and frame.
class CallbackRecorder : public engine::core::Behaviour {
public:
    struct Received {
        std::string method;
        std::string text;
        int frame = 0;
        bool operator==(const Received& other) const { return method == other.method && text == other.text; }
        friend std::ostream& operator<<(std::ostream& out, const Received& callback) {
            return out << callback.method << "(\"" << callback.text << "\")";
        }
    };

    explicit CallbackRecorder(std::initializer_list<std::string_view> methods) {
        for (std::string_view method : methods) {
            RegisterMethod(std::string(method), [this, name = std::string(method)](std::string_view text) {
                received.push_back({name, std::string(text), engine::core::Time::frameCount()});
            });
        }
    }

    // Made on a new object with the receiver's name.
    static CallbackRecorder& Create(std::initializer_list<std::string_view> methods) {
        return engine::core::GameObject::Create(std::string(engine::host::HostContract::ReceiverObject))
            .AddComponent<CallbackRecorder>(methods);
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const Received& callback : received) names.push_back(callback.method);
        return names;
    }

    std::vector<Received> received;
};

// Every callback a host sends.
inline const std::initializer_list<std::string_view> allCallbacks = {
    "OnAppsFlyerReturnStatus", "OnBannerAdLoadState",      "OnInterstitialAdLoadState", "OnRewardedAdLoadState",
    "OnInterstitialAdDisplay", "OnInterstitialAdHidden",   "OnRewardedAdDisplay",       "OnRewardedAdComplete",
    "OnRewardedAdHidden",      "OnUserRewarded",           "OnNativeAdLoaded",          "LoginSuccess1",
    "LoginSuccess2",           "LoginFail",                "onBillingServiceConnected", "onBillingServiceDisconnected",
    "onSkuDetailsResponse",    "onLaunchBillingFlowSuccess", "onLaunchBillingFlowFail", "onConsumePurchase",
    "onConsumeFailed"};

}  // namespace host_testing
