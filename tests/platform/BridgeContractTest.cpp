/*
 * Runs each bridge operation through one table of expected host calls, under three host bindings,
 * and then checks how the binding itself is made. The table rows hold a callable and the host
 * method, arguments, result and log line it should produce; the parameterised test clears the host
 * journal and the log, makes the call and compares. A second fixture starts with a lookup that
 * fails, to show that the bridge object is made at first use and that binding is tried then and
 * not again. The order matters throughout: the host has to be registered before the first call to
 * Instance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostRegistry.h"
#include "platform/CrossAndroid.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::core::LogLevel;
using engine::host::HostBinding;
using engine::host::HostValue;

// One operation of the bridge: the host method it calls with which arguments, what a bound host is
// made to answer, what the operation gives with no host, and the line it logs first either way.
struct BridgeCall {
    // Names the row in a failure trace; it plays no part in the comparison.
    const char* name;
    std::function<HostValue()> call;
    // Compared as exact text with the journal, and it need not match the C++ name: BuyGoods goes
    // out as buyGood and InAppScore as startInAppScore.
    std::string method;
    std::vector<HostValue> arguments;
    HostValue answer;   // none: the method answers nothing
    HostValue unbound;  // what the operation gives with no host
    // Empty means the log is not checked for this row, not that the operation logs nothing.
    std::string logLine;
    LogLevel logLevel = LogLevel::Info;
};

// Wraps an operation without a result so that it fits the same callable type as those with one;
// the empty HostValue it returns equals the empty answer and unbound fields of its row.
template <class F>
std::function<HostValue()> Void(F f) {
    // The callable is copied into the closure, because the wrapper lives on in the static table
    // after f has gone.
    return [f] {
        f();
        return HostValue();
    };
}

const std::vector<BridgeCall>& Calls() {
    // Built once at the first use and handed out by reference. The callables only run when a test
    // invokes them, so building the table touches neither the bridge nor the host.
    static const std::vector<BridgeCall> calls = {
        {"SetUserIdentifier", Void([] { CrossAndroid::SetUserIdentifier("u-1"); }), "setUserIdentifier", {"u-1"}, {}, {},
         "AdManager: SetUserIdentifier"},
        {"ShowBannerAd", Void(CrossAndroid::ShowBannerAd), "showBannerAd", {}, {}, {}, "AdManager: ShowBanner"},
        {"HideBannerAd", Void(CrossAndroid::HideBannerAd), "hideBanerAd", {}, {}, {}, "AdManager: HideBannerAd"},
        {"IsInterstitialAdReady", [] { return HostValue(CrossAndroid::IsInterstitialAdReady()); },
         "isInterstitialAdReady", {}, true, false, "AdManager: IsInterstitialAdReady"},
        {"ShowInterstitialAd", Void(CrossAndroid::ShowInterstitialAd), "showInterstitialAd", {}, {}, {},
         "AdManager: ShowInterstitialAd"},
        {"IsRewardedAdReady", [] { return HostValue(CrossAndroid::IsRewardedAdReady()); }, "isRewardedAdReady", {},
         true, false, "AdManager: IsRewardedAdReady"},
        {"ShowRewardedAd", Void(CrossAndroid::ShowRewardedAd), "showRewardedAd", {}, {}, {},
         "AdManager: ShowRewardedAd"},
        {"IsNativeAdReady", [] { return HostValue(CrossAndroid::IsNativeAdReady()); }, "isNativeAdReady", {}, true,
         false, "AdManager: IsNativeAdReady"},
        {"ShowNativeAd", Void([] { CrossAndroid::ShowNativeAd(R"({"x":0})"); }), "showNativeAd", {R"({"x":0})"}, {}, {},
         ""},
        {"IsNativeAdPlaying", [] { return HostValue(CrossAndroid::IsNativeAdPlaying()); }, "isNativeAdPlaying", {},
         true, false, "AdManager: IsNativeAdPlaying", LogLevel::Warning},
        {"HideNativeAd", Void(CrossAndroid::HideNativeAd), "hideNativeAd", {}, {}, {}, ""},
        {"InitNativeAd", Void([] { CrossAndroid::InitNativeAd("cfg"); }), "initNativeAd", {"cfg"}, {}, {}, ""},
        {"LogEvent", Void([] { CrossAndroid::LogEvent("click_level", R"({"level":14})"); }), "logEvent",
         {"click_level", R"({"level":14})"}, {}, {}, R"(LogEvent:click_level jsonStr is {"level":14})"},
        {"SendMobileGameIsReady", Void(CrossAndroid::SendMobileGameIsReady), "sendMobileGameIsReady", {}, {}, {},
         "SendMobileGameIsReady"},
        {"StartVibrator", Void([] { CrossAndroid::StartVibrator({0, 80}, -1); }), "startVibrator",
         {std::vector<std::int64_t>{0, 80}, -1}, {}, {}, "StartVibrator"},
        {"GetLanguageAndCountry", [] { return HostValue(CrossAndroid::GetLanguageAndCountry()); },
         "getLanguageAndCountry", {}, "de_DE", "", ""},
        {"GetVersionName", [] { return HostValue(CrossAndroid::GetVersionName()); }, "getVersionName", {}, "1.2.3", "",
         ""},
        {"IsLogin", [] { return HostValue(CrossAndroid::IsLogin()); }, "isLogin", {}, true, false, ""},
        {"GameLogin", Void(CrossAndroid::GameLogin), "gameLogin", {}, {}, {}, ""},
        {"StartConnectBilling", Void([] { CrossAndroid::Instance().startConnectBilling(); }), "startConnectBilling", {},
         {}, {}, ""},
        {"QueryShopDetails", Void([] { CrossAndroid::Instance().queryShopDetails({{"p1", "p1"}, {"p2", "p2"}}); }),
         "queryShopDetails", {R"({"p1":"p1","p2":"p2"})"}, {}, {}, ""},
        {"BuyGoods", Void([] { CrossAndroid::Instance().BuyGoods("p1"); }), "buyGood", {"p1"}, {}, {}, ""},
        {"AddNotification",
         [] { return HostValue(CrossAndroid::Instance().AddNotification(7, "t", "c", 1, 2, 3, 0, 1, 60)); },
         "addNotification", {7, "t", "c", 1, 2, 3, 0, 1, std::int64_t{60}}, 7, 0, ""},
        {"RemoveNotification", Void([] { CrossAndroid::Instance().RemoveNotification(7); }), "removeNotification", {7},
         {}, {}, ""},
        {"InAppScore", Void(CrossAndroid::InAppScore), "startInAppScore", {}, {}, {}, ""},
    };
    return calls;
}

// The binding arrives as the test parameter and goes to the base fixture, so it is settled before
// the test body runs.
class BridgeContract : public platform_testing::PlatformTest, public ::testing::WithParamInterface<HostBinding> {
protected:
    BridgeContract() : PlatformTest(GetParam()) {}
};

// With a host, a call must leave exactly one journal entry and return the scripted answer; without
// one it must leave none and return the row's unbound value.
TEST_P(BridgeContract, EveryCallSendsWhatTheContractSaysOrNothingWithoutAHost) {
    // Binding happens here, ahead of the loop, so the error a failing lookup logs is cleared
    // before the first row counts errors.
    CrossAndroid::Instance();
    // Both None and Failing count as unbound and must behave alike from here on.
    const bool bound = GetParam() == HostBinding::Present;
    EXPECT_EQ(CrossAndroid::Inited(), bound);
    // Guards the table's size: a row added or dropped has to be matched here.
    EXPECT_EQ(Calls().size(), 25u);

    for (const BridgeCall& c : Calls()) {
        SCOPED_TRACE(c.name);
        app.Host().ClearJournal();
        app.Logs().Clear();
        // The answer is scripted even when no host is bound, so IsLogin giving false there,
        // although true is scripted, shows the host was not asked.
        if (c.answer.kind() != HostValue::Kind::None) app.Host().Answer(c.method, c.answer);

        const HostValue result = c.call();

        if (bound) {
            // An assertion rather than an expectation, since the next lines index entry 0; a
            // failure ends the test and skips the remaining rows.
            ASSERT_EQ(app.Host().Journal().size(), 1u);
            EXPECT_EQ(app.Host().Journal()[0].method, c.method);
            EXPECT_EQ(app.Host().Journal()[0].arguments, c.arguments);
            EXPECT_EQ(result, c.answer);
        } else {
            EXPECT_TRUE(app.Host().Journal().empty());
            EXPECT_EQ(result, c.unbound);
        }
        if (!c.logLine.empty()) {
            EXPECT_TRUE(app.Logs().Contains(c.logLevel, c.logLine));
        }
        // Holds for the unbound runs too: a call without a host is quietly dropped, not reported
        // as an error each time.
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bindings, BridgeContract,
                         ::testing::Values(HostBinding::Present, HostBinding::None, HostBinding::Failing),
                         [](const auto& info) {
                             switch (info.param) {
                                 case HostBinding::Present:
                                     return "Bound";
                                 case HostBinding::None:
                                     return "NoHost";
                                 case HostBinding::Failing:
                                     // Leaves the switch for the return below it, which gives the
                                     // lambda a value on every path.
                                     break;
                             }
                             return "LookupFails";
                         });

// Starts with a lookup that fails and leaves the first use of the bridge to each test.
class BridgeBinding : public platform_testing::PlatformTest {
protected:
    BridgeBinding() : PlatformTest(HostBinding::Failing) {}
};

TEST_F(BridgeBinding, AFailingLookupIsOneErrorNamingTheBridgeAndIsNotRetried) {
    CrossAndroid& bridge = CrossAndroid::Instance();
    EXPECT_EQ(&CrossAndroid::Instance(), &bridge);
    EXPECT_EQ(bridge.gameObject().name(), "CrossAndroidObject");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "CrossAndroid: the host activity class name is wrong"));

    // A working host now stands under the right name, so any second attempt at binding would
    // succeed and show up below.
    engine::host::HostRegistry::Install(std::string(CrossAndroid::HostClassName), app.Host());
    // One frame passes so that a retry made by a frame update would be caught as well as one made
    // by the next call.
    app.StepFrames(1);
    CrossAndroid::ShowBannerAd();
    EXPECT_FALSE(CrossAndroid::Inited());
    EXPECT_TRUE(app.Host().Journal().empty()) << "binding is tried once a run";
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
}

TEST_F(BridgeBinding, TheBridgeObjectIsMadeOnceAndOnlyByItsFirstUse) {
    // Checked before anything calls Instance, which would create the object.
    EXPECT_EQ(engine::core::GameObject::Find("CrossAndroidObject"), nullptr);
    CrossAndroid::Instance();
    CrossAndroid::Instance();
    EXPECT_EQ(engine::core::GameObject::FindObjectsOfType<CrossAndroid>().size(), 1u);
}

}  // namespace
