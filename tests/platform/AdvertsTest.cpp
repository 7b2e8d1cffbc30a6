/*
 * Plays both ends of the advert exchange. A test asks AdController or AdHelper for an advert, the
 * scripted host in app answers the readiness question and counts the calls, and the test then
 * sends the host's callbacks back by name. Callbacks take effect as frames are stepped, so each
 * send is followed by a frame before anything is asserted. The pacing tests also move the clock,
 * because arming and showing depend on the time stored by an earlier check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/AdController.h"
#include "platform/AdHelper.h"
#include "platform/CrossAndroid.h"
#include "platform/NativeAdDisplayConfig.h"
#include "platform/NetManager.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::core::LogLevel;
using engine::host::HostBinding;
using Events = std::vector<std::pair<std::string, std::string>>;

// Used as a lookup key into game.texts: the not-ready test maps it to English, so the toast it
// expects is the mapped text and not this key.
constexpr const char* videoLoadingKey = "视频正在加载中";

class Adverts : public platform_testing::PlatformTest {
protected:
    // Instance() is called only for its effect, so the bridge exists before the first callback is
    // sent. Both formats start out ready; a test of the not-ready path overrides the answer.
    Adverts() {
        CrossAndroid::Instance();
        app.Host().Answer("isInterstitialAdReady", true);
        app.Host().Answer("isRewardedAdReady", true);
    }

    // The host's callback is handed over on a later frame, not inside Send, so one frame is
    // stepped to make its effect visible to the next assertion.
    void Send(const char* method, std::string text = {}) {
        app.Host().Send(method, std::move(text));
        app.StepFrames(1);
    }
};

TEST_F(Adverts, ARewardedAdvertPaysOnceAndOnlyWhenTheRewardIsEarned) {
    int paid = 0;
    AdController::ShowRewardedAd([&paid] { ++paid; }, "dailyBtn");
    EXPECT_TRUE(AdController::IsRewardedAdPlaying());
    EXPECT_EQ(app.Host().CountOf("showRewardedAd"), 1u);
    EXPECT_TRUE(app.Logs().Contains("ShowRewardedAd:dailyBtn"));

    Send("OnRewardedAdDisplay");
    // The event goes out on display, not on request, and carries the placement given to
    // ShowRewardedAd. Level 14 is the fixture's value, as this test sets none.
    EXPECT_EQ(SentEvents(), (Events{{"ad_video", R"({"placement":"dailyBtn","level":14})"}}));
    // Closing comes before the reward here on purpose: it clears the playing state but must leave
    // the stored action in place for OnUserRewarded, which then uses it up.
    Send("OnRewardedAdHidden", "true");
    EXPECT_EQ(paid, 0) << "closing pays nothing";
    EXPECT_FALSE(AdController::IsRewardedAdPlaying());

    Send("OnUserRewarded");
    EXPECT_EQ(paid, 1) << "the reward may follow the close";
    Send("OnUserRewarded");
    EXPECT_EQ(paid, 1) << "a repeated reward pays nothing";
}

TEST_F(Adverts, ARewardedAdvertThatIsNotReadyToastsAndStoresNothing) {
    game.texts[videoLoadingKey] = "Video is loading";
    app.Host().Answer("isRewardedAdReady", false);
    int paid = 0;
    AdController::ShowRewardedAd([&paid] { ++paid; }, "");
    EXPECT_EQ(game.toasts, std::vector<std::string>{"Video is loading"});
    EXPECT_EQ(app.Host().CountOf("showRewardedAd"), 0u);
    // A stray reward proves that the refused request left no action behind to be paid later.
    Send("OnUserRewarded");
    EXPECT_EQ(paid, 0);
}

TEST_F(Adverts, AnInterstitialReportsItsPlacementAndRunsItsActionOnceWhenItCloses) {
    const NetManager& net = engine::core::GameObject::Create("Net").AddComponent<NetManager>();
    // Compared by address, so the registry must return this very component.
    EXPECT_EQ(engine::framework::ComponentRegistry::GetComponent<NetManager>(), &net);
    int closed = 0;
    AdController::ShowInterstitialAd([&closed] { ++closed; }, "");
    EXPECT_TRUE(AdController::IsInterstitialAdPlaying());
    Send("OnInterstitialAdDisplay");
    Send("OnInterstitialAdHidden");
    // The second close finds the action already used, so closed stays at 1.
    Send("OnInterstitialAdHidden");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdController::IsInterstitialAdPlaying());
    EXPECT_EQ(SentEvents(), (Events{{"ad_inter", R"({"placement":"","level":14})"}}));
}

TEST_F(Adverts, AnInterstitialThatIsNotReadyShowsAndStoresNothing) {
    app.Host().Answer("isInterstitialAdReady", false);
    int closed = 0;
    AdController::ShowInterstitialAd([&closed] { ++closed; }, "menu");
    // The request is logged even though it is refused, so the log line alone does not mean that an
    // advert was shown.
    EXPECT_TRUE(app.Logs().Contains("ShowInterstitialAd:menu"));
    EXPECT_FALSE(AdController::IsInterstitialAdPlaying());
    Send("OnInterstitialAdHidden");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(app.Host().CountOf("showInterstitialAd"), 0u);
}

// Two inputs and the expected outcome: the banner is withheld only when initEnd and removeAds are
// both true. Before loading has ended, ownership is not heeded, so {false, true} still asks for
// it.
struct BannerCase {
    const char* name;
    bool initEnd;
    bool removeAds;
    bool shown;
};

class AdvertsBanner : public Adverts, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdvertsBanner, IsAskedForUnlessTheLoadedPlayerOwnsTheRemoveAdvertsProduct) {
    game.initEnd = GetParam().initEnd;
    game.bools["RemoveADS"] = GetParam().removeAds;
    AdController::ShowBannerAd();
    EXPECT_EQ(app.Host().CountOf("showBannerAd"), GetParam().shown ? 1u : 0u);
    AdController::HideBannerAd();
    // The host counts calls by exact name, so this spelling has to match the one the controller
    // sends.
    EXPECT_EQ(app.Host().CountOf("hideBanerAd"), 1u) << "hiding is always asked for";
}

INSTANTIATE_TEST_SUITE_P(States, AdvertsBanner,
                         ::testing::Values(BannerCase{"NotLoadedOwning", false, true, true},
                                           BannerCase{"LoadedOwning", true, true, false},
                                           BannerCase{"LoadedNotOwning", true, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Adverts, ANativeAdvertGoesAsItsFiveFieldsAtZeroWithViewTypeOne) {
    // The rectangle is non-zero so that the zeros expected below cannot have come from it.
    const NativeAdDisplayConfig config(engine::core::Rect{10, 20, 300, 200});
    EXPECT_EQ(config.ToString(), "x is: 0,y is: 0,width is: 0,height is: 0");
    AdController::ShowNativeAd(config);
    const std::string json = R"({"x":0,"y":0,"width":0,"height":0,"adViewType":1})";
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "AdController:ShowNativeAd jsonStr is :" + json));
    // The outer list has one entry per call and the inner one an entry per argument: one call,
    // with the JSON as its single argument.
    EXPECT_EQ(ArgumentsOf("showNativeAd"), std::vector<std::vector<engine::host::HostValue>>{{json}});
}

// The pacing rules, on the harness's local clock, which moves with the frames.
class AdvertPacing : public Adverts {
protected:
    // Thirteen is the lowest level at which the pacing rules let an advert through, so the tests
    // start right on the boundary.
    AdvertPacing() { game.level = 13; }

    // Checking only arms the exit advert; PlayExit shows it and disarms it. Shown counts what
    // reached the host, from either pacing path.
    void CheckExit() { AdHelper::CheckPlayPlayExitGameInterstitialAd(); }
    void PlayExit() { AdHelper::PlayExitGameInterstitialAd(nullptr); }
    std::size_t Shown() { return app.Host().CountOf("showInterstitialAd"); }
};

TEST_F(AdvertPacing, BelowLevelThirteenNothingIsEverArmedOrShown) {
    game.level = 12;
    // Three rounds of 200 s outlast both the two and the three minute interval, so only the level
    // can be holding the adverts back.
    for (int i = 0; i < 3; ++i) {
        CheckExit();
        AdHelper::CheckPlayPlayNextGameInterstitialAd();
        app.StepSeconds(200);
    }
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(AdvertPacing, TheExitAdvertArmsAtTheFirstCheckThenOncePerTwoMinutesFromArming) {
    CheckExit();
    EXPECT_TRUE(AdHelper::CanPlayExitGameAd());
    PlayExit();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    EXPECT_EQ(Shown(), 1u);

    // The refused check at 90 s must not restart the interval, or the check at 120 s would see
    // only 30 s gone by and refuse too.
    app.StepSeconds(90);
    CheckExit();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    app.StepSeconds(30);
    CheckExit();
    EXPECT_TRUE(AdHelper::CanPlayExitGameAd()) << "120 s after arming";
}

TEST_F(AdvertPacing, NoReadyInterstitialArmsNothing) {
    app.Host().Answer("isInterstitialAdReady", false);
    CheckExit();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
}

TEST_F(AdvertPacing, TheNextLevelAdvertShowsAtOnceOncePerThreeMinutesOnItsOwnClock) {
    CheckExit();
    AdHelper::CheckPlayPlayNextGameInterstitialAd();
    EXPECT_EQ(Shown(), 1u) << "the exit clock does not hold the next-level one back";

    // At 120 s the exit advert may arm again while the next-level one, needing 180 s, is still
    // held. Arming the exit advert here must not move the other clock, or the show at 180 s would
    // fail.
    app.StepSeconds(120);
    AdHelper::CheckPlayPlayNextGameInterstitialAd();
    EXPECT_EQ(Shown(), 1u);
    CheckExit();
    EXPECT_TRUE(AdHelper::CanPlayExitGameAd());
    app.StepSeconds(60);
    AdHelper::CheckPlayPlayNextGameInterstitialAd();
    EXPECT_EQ(Shown(), 2u);
}

TEST_F(AdvertPacing, AClockSetBackKeepsBlockingUntilItPassesTheStoredTimeByTheInterval) {
    const std::int64_t armedAt = app.Clock().NowUtcMillis();
    CheckExit();
    // Lowers the flag without showing an advert, so a later true can only come from a new arming;
    // the stored time stays.
    AdHelper::SetCanPlayExitGameAd(false);

    // An hour back makes the elapsed time negative, which blocks and must not overwrite the stored
    // time. 119 s past it still blocks, while exactly 120 s passes.
    app.Clock().Set(armedAt - 3600 * 1000);
    CheckExit();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    app.Clock().Set(armedAt + 119 * 1000);
    CheckExit();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    app.Clock().Set(armedAt + 120 * 1000);
    CheckExit();
    EXPECT_TRUE(AdHelper::CanPlayExitGameAd());
}

TEST_F(AdvertPacing, TheRemoveAdvertsProductStopsBannersAndInterstitialsButNotRewardedAdverts) {
    // initEnd is left alone, so the fixture must start out loaded for ownership to count. Level 13
    // and a ready interstitial leave the product as the only reason for refusal.
    game.bools["RemoveADS"] = true;
    AdController::ShowBannerAd();
    CheckExit();
    AdHelper::CheckPlayPlayNextGameInterstitialAd();
    AdController::ShowRewardedAd(nullptr, "");
    EXPECT_EQ(app.Host().CountOf("showBannerAd"), 0u);
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(app.Host().CountOf("showRewardedAd"), 1u);
}

class AdvertsWithoutHost : public platform_testing::PlatformTest {
protected:
    AdvertsWithoutHost() : PlatformTest(HostBinding::None) {}
};

TEST_F(AdvertsWithoutHost, NothingIsReadyAndTheBannerIsOnlyLogged) {
    CrossAndroid::Instance();
    EXPECT_FALSE(AdController::IsRewardedAdReady());
    AdController::ShowBannerAd();
    EXPECT_TRUE(app.Logs().Contains("AdManager: ShowBanner"));
    // Well above the level limit, so the missing host is what keeps the exit advert from arming.
    game.level = 20;
    AdHelper::CheckPlayPlayExitGameInterstitialAd();
    EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    AdController::ShowRewardedAd(nullptr, "");
    EXPECT_EQ(game.toasts.size(), 1u);
    EXPECT_TRUE(app.Host().Journal().empty());
}

}  // namespace
