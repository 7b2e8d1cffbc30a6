/*
 * Drives the bridge from the host's side: a callback is sent by name with a text, one frame is
 * stepped, and the effect is read from the game's recorded toasts, awards and failures, from the
 * log or from the events sent. Calls in the other direction, such as buying or connecting, are
 * counted on the scripted host. The callbacks differ in how strictly they read their text, so the
 * tests feed them near misses as well as valid values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/ScriptedHost.h"
#include "platform/AdController.h"
#include "platform/AnalysisController.h"
#include "platform/CrossAndroid.h"
#include "platform/PlatformController.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::core::LogLevel;
using engine::host::HostBinding;
using engine::host::HostValue;
using Reply = engine::host::ScriptedHost::Reply;
using Events = std::vector<std::pair<std::string, std::string>>;

// Key into game.texts; the buying test maps it to German to show that the toast goes through the
// lookup.
constexpr const char* connectionToastKey = "Purchase failed, please check your internet connection";

class BridgeCallbacks : public platform_testing::PlatformTest {
protected:
    void Send(std::string method, std::string text) {
        app.Host().Send(std::move(method), std::move(text));
        app.StepFrames(1);
    }

    // Initialised after the base fixture's constructor has run, so the harness is in place before
    // the bridge is first asked for.
    CrossAndroid& bridge = CrossAndroid::Instance();
};

TEST_F(BridgeCallbacks, TheTwoHalvesOfASignInTokenAreHandedOverJoinedAndNotKept) {
    std::vector<std::string> tokens;
    PlatformController::SetTokenReceiver([&tokens](std::string_view token) { tokens.emplace_back(token); });
    int successes = 0;
    PlatformController::GameLogin([&successes] { ++successes; }, nullptr);

    Send("LoginSuccess1", "ab");
    EXPECT_TRUE(tokens.empty());
    Send("LoginSuccess2", "cd");
    // A second half arriving alone yields "ef" and not "abef", which shows the first half was
    // dropped after "abcd". The success action stays stored and runs for each second half, hence
    // two successes.
    Send("LoginSuccess2", "ef");

    EXPECT_EQ(tokens, (std::vector<std::string>{"abcd", "ef"}));
    EXPECT_EQ(successes, 2);
    EXPECT_TRUE(app.Logs().Contains("GoogleLoginManager: LoginSuccess"));
    EXPECT_FALSE(app.Logs().Contains("abcd")) << "a token is never logged";
}

TEST_F(BridgeCallbacks, ASignInFailureRunsTheStoredFailAction) {
    int failures = 0;
    PlatformController::GameLogin(nullptr, [&failures] { ++failures; });
    EXPECT_EQ(app.Host().CountOf("gameLogin"), 1u);
    Send("LoginFail", "");
    EXPECT_EQ(failures, 1);
}

// One consumed-purchase text and the awards it must lead to, each being an offer's number and a
// flag; an empty list means nothing is awarded.
struct Purchase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, bool>> awards;
};

class BridgePurchase : public BridgeCallbacks, public ::testing::WithParamInterface<Purchase> {};

TEST_P(BridgePurchase, AwardsTheFirstOfferOfEachProductAndNothingForABrokenList) {
    // p1 is offered as 1 and 3, and the first match wins: ["p1","p1","zz"] awards offer 1 twice
    // and skips zz. In ["p1",3] the valid p1 is not awarded either, so the whole list has to be
    // read before any award is made.
    game.offers = {{1, "p1"}, {2, "p2"}, {3, "p1"}};
    Send("onConsumePurchase", GetParam().text);
    EXPECT_EQ(game.awards, GetParam().awards);
    // The raw text is logged at error level for good lists too, so this entry is no sign of
    // failure.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "onConsumePurchase:" + GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BridgePurchase,
    ::testing::Values(Purchase{"RepeatedAndUnknown", R"(["p1","p1","zz"])", {{1, true}, {1, true}}},
                      Purchase{"SecondProduct", R"(["p2"])", {{2, true}}},
                      Purchase{"NotAllTexts", R"(["p1",3])", {}}, Purchase{"Object", "{}", {}},
                      Purchase{"NotJson", "notjson", {}}, Purchase{"Empty", "", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(BridgeCallbacks, OnlyTheExactTrueConnectsBillingAndStartsTheProductQuery) {
    Send("onBillingServiceConnected", "true");
    EXPECT_TRUE(bridge.connectSuccess());
    EXPECT_EQ(game.goodsInfoStarts, 1);

    // The comparison is case-sensitive, and any other text counts as disconnected: "TRUE" drops an
    // existing connection and starts no query.
    Send("onBillingServiceConnected", "TRUE");
    EXPECT_FALSE(bridge.connectSuccess());
    EXPECT_EQ(game.goodsInfoStarts, 1);

    Send("onBillingServiceConnected", "true");
    // Sent while already connected, this still starts a query, taking the count from 2 to 3.
    Send("onBillingServiceConnected", "true");
    EXPECT_EQ(game.goodsInfoStarts, 3) << "every connection queries again";
    app.Host().Send("onBillingServiceDisconnected");
    app.StepFrames(1);
    EXPECT_FALSE(bridge.connectSuccess());
}

TEST_F(BridgeCallbacks, TheWatchdogAsksForBillingAtOnceAndEveryFiveSecondsUntilConnected) {
    bridge.StartConnectIenum();
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 1u);
    // 4.9 s and then 0.1 s bracket the five-second mark, pinning the interval from both sides.
    app.StepSeconds(4.9);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 1u);
    app.StepSeconds(0.1);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 2u);

    Send("onBillingServiceConnected", "true");
    // Ten seconds would hold two more requests if the connection did not silence the watchdog. It
    // keeps running, though: after the "false" below it asks again without a new
    // StartConnectIenum.
    app.StepSeconds(10);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 2u);

    Send("onBillingServiceConnected", "false");
    app.StepSeconds(5);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 3u);
}

TEST_F(BridgeCallbacks, BuyingUnconnectedToastsTheFailureAndStillAsksTheHost) {
    game.texts[connectionToastKey] = "Kauf fehlgeschlagen";
    bridge.BuyGoods("p1");
    EXPECT_EQ(game.toasts, std::vector<std::string>{"Kauf fehlgeschlagen"});
    // The toast does not stop the purchase; the request goes to the host whether or not billing is
    // connected.
    EXPECT_EQ(ArgumentsOf("buyGood"), std::vector<std::vector<HostValue>>{{"p1"}});

    Send("onBillingServiceConnected", "true");
    bridge.BuyGoods("p2");
    EXPECT_EQ(game.toasts.size(), 1u) << "connected: no toast";
    EXPECT_EQ(app.Host().CountOf("buyGood"), 2u);
}

TEST_F(BridgeCallbacks, APurchaseOutcomeIsReportedAndTheFailureReachesTheBillingReceiver) {
    Send("onLaunchBillingFlowSuccess", "p1");
    Send("onLaunchBillingFlowFail", "p2");
    Send("onConsumeFailed", "USER_CANCELED");
    // Only onConsumeFailed reaches the receiver. The failed launch of p2 is merely reported, told
    // apart from the success of p1 by "_hint" in place of "_pay".
    EXPECT_EQ(game.buyFailures, std::vector<std::string>{"USER_CANCELED"});
    EXPECT_EQ(SentEvents(), (Events{{"click_inpur_p1", R"({"level":14,"result":"_pay"})"},
                                {"click_inpur_p2", R"({"level":14,"result":"_hint"})"},
                                {"fail_USER_CANCELED", R"({"level":14})"}}));
}

TEST_F(BridgeCallbacks, ARepliedCallbackArrivesOnTheNextFrameNotInsideTheCall) {
    // The host replies while buyGood is still running. Holding the reply until the next frame
    // keeps the failure handler from running inside BuyGoods.
    app.Host().OnCall("buyGood", Reply::DuringCall("onConsumeFailed", "ERROR"));
    bridge.BuyGoods("p1");
    EXPECT_TRUE(game.buyFailures.empty());
    app.StepFrames(1);
    EXPECT_EQ(game.buyFailures, std::vector<std::string>{"ERROR"});
}

TEST_F(BridgeCallbacks, YesOrNoCallbacksTakeEitherCaseAndStopAtAnythingElse) {
    int changes = 0;
    AdController::OnRewardAdStateChanged.Add([&changes] { ++changes; });

    Send("OnRewardedAdHidden", "TRUE");
    EXPECT_EQ(changes, 1);
    // "yes" is logged but goes no further, so the state change is not raised. "False" below is a
    // valid answer, yet it raises nothing either; only a load state of true does.
    Send("OnRewardedAdHidden", "yes");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(app.Logs().Contains("AdManager: OnRewardedAdHidden:yes"));
    Send("OnRewardedAdLoadState", "False");
    EXPECT_EQ(changes, 1);
    Send("OnRewardedAdLoadState", "true");
    EXPECT_EQ(changes, 2);
}

TEST_F(BridgeCallbacks, TheUserTypeIsStoredOnlyForAWholeNumberThatFits) {
    // Trailing characters, a number too large for a 32-bit int and an empty text are each refused
    // whole, leaving the type at 1 and Received false.
    Send("OnAppsFlyerReturnStatus", "3x");
    Send("OnAppsFlyerReturnStatus", "99999999999");
    Send("OnAppsFlyerReturnStatus", "");
    EXPECT_EQ(AnalysisController::UserType(), 1);
    EXPECT_FALSE(AnalysisController::Received());

    Send("OnAppsFlyerReturnStatus", "3");
    EXPECT_EQ(AnalysisController::UserType(), 3);
    EXPECT_TRUE(AnalysisController::Received());
    EXPECT_TRUE(app.Logs().Contains("OnAppsFlyerReturnStatus:3"));
}

TEST_F(BridgeCallbacks, ProductDetailsAreLoggedAndAnEmptyAnswerIsAnError) {
    Send("onSkuDetailsResponse", "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "onSkuDetailsResponse: the answer was empty"));
    // The answer is an array of texts that each hold a JSON object of their own, hence the escaped
    // quotes.
    Send("onSkuDetailsResponse", R"(["{\"productId\":\"p1\"}"])");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "productId"));
}

TEST_F(BridgeCallbacks, EachAdvertCallbackIsLoggedAndForwarded) {
    int bannerLoads = 0;
    AdController::OnBannerFirstLoaded.Add([&bannerLoads] { ++bannerLoads; });
    int nativeLoads = 0;
    AdController::OnNativeAdLoadedEvent.Add([&nativeLoads] { ++nativeLoads; });

    // Load states need a yes-or-no text, unlike the callbacks below. The banner one is sent twice
    // to show that its event is raised once.
    for (const char* callback : {"OnInterstitialAdLoadState", "OnBannerAdLoadState", "OnBannerAdLoadState"})
        Send(callback, "true");
    for (const char* callback : {"OnInterstitialAdDisplay", "OnInterstitialAdHidden", "OnRewardedAdDisplay",
                                 "OnRewardedAdComplete", "OnUserRewarded", "OnNativeAdLoaded"})
        Send(callback, "");

    EXPECT_EQ(bannerLoads, 1) << "only the first banner load";
    EXPECT_EQ(nativeLoads, 1);
    for (const char* line : {"AdManager: OnInterstitialAdLoadState", "AdManager: OnBannerAdLoadState",
                             "AdManager: OnInterstitialAdDisplay", "AdManager: OnInterstitialAdHidden",
                             "AdManager: OnRewardedAdDisplay", "AdManager: OnRewardedAdComplete",
                             "AdManager: OnUserRewarded"})
        EXPECT_TRUE(app.Logs().Contains(line)) << line;
    // Of all these callbacks only the two displays send an event. No advert was requested first,
    // so the placement is empty.
    EXPECT_EQ(SentEvents(), (Events{{"ad_inter", R"({"placement":"","level":14})"},
                                {"ad_video", R"({"placement":"","level":14})"}}));
}

class BridgeWithoutHost : public platform_testing::PlatformTest {
protected:
    BridgeWithoutHost() : PlatformTest(HostBinding::None) {}
};

TEST_F(BridgeWithoutHost, APurchaseIsAnsweredUnavailableSoTheBusyOverlayCloses) {
    CrossAndroid::Instance().BuyGoods("p1");
    EXPECT_EQ(game.toasts.size(), 1u);
    // The failure is not delivered inside BuyGoods but one frame later, the same timing as a real
    // host's reply, so callers need no special case.
    EXPECT_TRUE(game.buyFailures.empty());
    app.StepFrames(1);
    EXPECT_EQ(game.buyFailures, std::vector<std::string>{"HOST_UNAVAILABLE"});
}

TEST_F(BridgeWithoutHost, HostCallbacksStillReachTheBridge) {
    CrossAndroid::Instance();
    // The missing binding affects calls out to the host, not callbacks coming in, so the scripted
    // host can still deliver this one.
    app.Host().Send("onBillingServiceConnected", "true");
    app.StepFrames(1);
    EXPECT_TRUE(CrossAndroid::Instance().connectSuccess());
}

}  // namespace
