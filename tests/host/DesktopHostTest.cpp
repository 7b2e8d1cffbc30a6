#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/KeyCode.h"
#include "tests/host/CallbackRecorder.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"

namespace engine::host {
namespace {

using core::LogLevel;
using host_testing::CallbackRecorder;
using input::KeyCode;
using Overlay = DesktopHost::Overlay;
using Received = CallbackRecorder::Received;

// Fixed locale and version, unlike any default, so the answers do not depend on the machine. The
// data folder is the test's temporary one.
DesktopHost::Options OptionsIn(const std::filesystem::path& folder) {
    DesktopHost::Options options;
    options.locale = "de_DE";
    options.version = "9.8.7";
    options.dataFolder = folder;
    return options;
}

// The desktop host as the program runs it: its input hook right after the input, its overlays drawn
// over everything, its answers delivered to the receiver object.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        // The hook is called during frames, when desktop is fully built. Its result is what
        // HostTookInput() reports.
        app.SetHostInput([this](const input::Input& input) { return desktop.Frame(input); });
    }

    // The load callbacks stay in the recorder afterwards; tests that compare exact lists take them
    // out first.
    void WaitForAdverts() { app.StepSeconds(DesktopHost::AdvertLoadSeconds); }

    // Returns the callbacks so far and empties the list, so the next comparison sees only what
    // came after.
    std::vector<Received> TakeReceived() { return std::exchange(recorder.received, {}); }

    // Key down and key up get a frame each, so a press takes two frames, and callbacks caused by
    // it have arrived when this returns.
    void Press(KeyCode key) {
        app.Input().InjectKeyDown(key);
        app.StepFrames(1);
        app.Input().InjectKeyUp(key);
        app.StepFrames(1);
    }

    store::testing::TempFolder folder;
    support::HeadlessApp app;
    CallbackRecorder& recorder = CallbackRecorder::Create(host_testing::allCallbacks);
    // Declared last because it uses the app's callbacks and layers and the folder's path. Members
    // are destroyed in reverse order, so it also goes before them.
    DesktopHost desktop{app.HostCallbacks(), app.Layers(), OptionsIn(folder.Path())};
};

TEST_F(DesktopHostTest, AdvertsAreReadyTwoSecondsAfterStart) {
    // 1.9 seconds fall just short of the two; the 0.1 below completes them, and both adverts
    // report in the same step.
    app.StepSeconds(1.9);
    EXPECT_EQ(desktop.Call("isInterstitialAdReady"), HostValue(false));
    EXPECT_TRUE(recorder.received.empty());

    app.StepSeconds(0.1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"OnInterstitialAdLoadState", "true"},
                                                        {"OnRewardedAdLoadState", "true"}}));
    EXPECT_EQ(desktop.Call("isInterstitialAdReady"), HostValue(true));
    EXPECT_EQ(desktop.Call("isRewardedAdReady"), HostValue(true));
    EXPECT_EQ(desktop.Call("isNativeAdReady"), HostValue(false)) << "native adverts never load";
}

// The game waits for the hidden callback to go on, so a show that is refused must still send it.
// The text "false" says that no reward was earned. No overlay appears, and the callbacks come with
// the next frame.
TEST_F(DesktopHostTest, AShowThatCannotPlayIsReportedClosedAtOnce) {
    desktop.Call("showInterstitialAd");
    desktop.Call("showRewardedAd");
    EXPECT_EQ(desktop.Showing(), Overlay::None);
    app.StepFrames(1);
    EXPECT_EQ(recorder.received,
              (std::vector<Received>{{"OnInterstitialAdHidden", ""}, {"OnRewardedAdHidden", "false"}}));
}

TEST_F(DesktopHostTest, AnInterstitialTakesAllInputForTwoSecondsThenLoadsAgain) {
    WaitForAdverts();
    TakeReceived();
    desktop.Call("showInterstitialAd");
    EXPECT_EQ(desktop.Showing(), Overlay::Interstitial);
    // An advert is used up when it is shown, not when it closes.
    EXPECT_EQ(desktop.Call("isInterstitialAdReady"), HostValue(false));

    // The two frames of the press also deliver the display callback that is compared below.
    Press(KeyCode::Escape);
    EXPECT_TRUE(app.HostTookInput());
    EXPECT_EQ(desktop.Showing(), Overlay::Interstitial) << "an interstitial cannot be skipped";
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"OnInterstitialAdDisplay", ""}}));

    app.StepSeconds(DesktopHost::InterstitialSeconds);
    EXPECT_EQ(desktop.Showing(), Overlay::None);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"OnInterstitialAdHidden", ""}}));
    // One more frame, begun without an overlay, shows that input goes to the game again.
    app.StepFrames(1);
    EXPECT_FALSE(app.HostTookInput());

    // Loading starts again at the close. The rewarded advert was not used, so it sends no second
    // load callback.
    app.StepSeconds(DesktopHost::AdvertLoadSeconds);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"OnInterstitialAdLoadState", "true"}}));
}

// The order matters to the game: the reward comes before the close, and the close then carries
// "true" for a reward earned.
TEST_F(DesktopHostTest, ARewardedAdvertWatchedToTheEndPaysThenCloses) {
    WaitForAdverts();
    TakeReceived();
    desktop.Call("showRewardedAd");
    app.StepSeconds(DesktopHost::RewardedSeconds);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"OnRewardedAdDisplay", ""},
                                                     {"OnRewardedAdComplete", ""},
                                                     {"OnUserRewarded", ""},
                                                     {"OnRewardedAdHidden", "true"}}));
    EXPECT_EQ(desktop.Showing(), Overlay::None);
}

struct EarlyClose {
    const char* name;
    std::optional<KeyCode> key;  // none: a tap on the close button
};

class DesktopRewardedClose : public DesktopHostTest, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(DesktopRewardedClose, BeforeTheEndClosesWithoutTheReward) {
    WaitForAdverts();
    desktop.Call("showRewardedAd");
    // One second is well inside the advert, so its display callback has already come and is
    // dropped here with the load callbacks.
    app.StepSeconds(1);
    TakeReceived();

    if (GetParam().key) Press(*GetParam().key);
    else app.Tap(DesktopHost::CloseButton().Center());
    // Goes past the point where the advert would have ended, so a reward paid late by mistake
    // would show up. It is also long enough for the next advert to load.
    app.StepSeconds(DesktopHost::RewardedSeconds);

    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"OnRewardedAdHidden", "false"},
                                                     {"OnRewardedAdLoadState", "true"}}))
        << "no reward, and the next advert loads";
    EXPECT_EQ(desktop.Showing(), Overlay::None);
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopRewardedClose,
                         ::testing::Values(EarlyClose{"Escape", KeyCode::Escape}, EarlyClose{"CloseButton", {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DesktopHostTest, OverlaysDrawAfterTheToolkitAndTheBannerTakesNoInput) {
    // Starts at -1, so a toolkit layer that was never drawn cannot pass for one drawn before any
    // rectangle.
    int rectsBeforeToolkitDrew = -1;
    // Stands in for the toolkit: when its turn comes, it notes how many rectangles the frame has
    // so far. Zero means that the overlays are drawn later.
    const int toolkit = app.Layers().Add(render::DrawOrder::Toolkit, [&](render::Renderer& renderer) {
        rectsBeforeToolkitDrew = renderer.FrameCounts().rects;
    });
    app.StepFrames(1);
    EXPECT_EQ(app.Renderer().FrameCounts().rects, 0) << "nothing shows";

    desktop.Call("showBannerAd");
    app.StepFrames(1);
    EXPECT_FALSE(app.HostTookInput());
    // The banner is one rectangle with one text; the counts are per frame and do not add up.
    EXPECT_EQ(app.Renderer().FrameCounts().rects, 1);
    EXPECT_EQ(app.Renderer().FrameCounts().texts, 1);

    WaitForAdverts();
    desktop.Call("showRewardedAd");
    app.StepFrames(1);
    EXPECT_TRUE(app.HostTookInput());
    EXPECT_EQ(rectsBeforeToolkitDrew, 0);
    EXPECT_GE(app.Renderer().FrameCounts().rects, 2) << "the backdrop and the close button";
    EXPECT_GE(app.Renderer().FrameCounts().texts, 3);
    // The layer refers to a local variable, so it must be removed before the test returns.
    app.Layers().Remove(toolkit);
}

// Showing and hiding take effect within the call, without a frame. Two shows give a single load
// callback.
TEST_F(DesktopHostTest, TheBannerReportsItsLoadAtTheFirstShowOnly) {
    desktop.Call("showBannerAd");
    desktop.Call("hideBanerAd");
    EXPECT_FALSE(desktop.BannerShowing());
    desktop.Call("showBannerAd");
    EXPECT_TRUE(desktop.BannerShowing());
    app.StepFrames(1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"OnBannerAdLoadState", "true"}}));
}

TEST_F(DesktopHostTest, BillingConnectsATenthOfASecondAfterItIsAsked) {
    desktop.Call("startConnectBilling");
    // Two frames stay below the tenth of a second and the third reaches it.
    app.StepFrames(2);
    EXPECT_TRUE(recorder.received.empty());
    app.StepFrames(1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"onBillingServiceConnected", "true"}}));
}

// The answer is a JSON array whose elements are texts, each holding a JSON object of its own,
// which is why an element is parsed a second time.
TEST_F(DesktopHostTest, ProductDetailsComeOneTextPerProduct) {
    desktop.Call("queryShopDetails", {R"({"p1":"p1","p2":"p2"})"});
    app.StepFrames(1);
    ASSERT_EQ(recorder.Methods(), std::vector<std::string>{"onSkuDetailsResponse"});
    const auto details = nlohmann::json::parse(recorder.received[0].text);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(details[1].get<std::string>())["productId"], "p2");

    // A plain list is not JSON: the call is logged as an error and sends no callback, so the count
    // stays at 1.
    desktop.Call("queryShopDetails", {"p1,p2"});
    app.StepFrames(1);
    EXPECT_EQ(recorder.received.size(), 1u);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "queryShopDetails"));
}

struct PromptAnswer {
    const char* name;
    std::optional<KeyCode> key;  // none: a tap on the approve button
    Received expected;
};

class DesktopStorePrompt : public DesktopHostTest, public ::testing::WithParamInterface<PromptAnswer> {};

TEST_P(DesktopStorePrompt, NamesTheProductAndAnswersAsThePlayerChooses) {
    desktop.Call("buyGood", {"coins_100"});
    EXPECT_EQ(desktop.Showing(), Overlay::StorePrompt);
    app.StepFrames(1);
    // The launch is reported while the prompt is still open; the player's choice is a separate
    // callback that comes later.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{"onLaunchBillingFlowSuccess", "coins_100"}}));

    if (GetParam().key) Press(*GetParam().key);
    else app.Tap(DesktopHost::ApproveButton().Center());

    EXPECT_EQ(TakeReceived(), std::vector<Received>{GetParam().expected});
    EXPECT_EQ(desktop.Showing(), Overlay::None);
}

// An approved purchase is answered with a JSON array of product ids, a failed one with a plain
// code. The F key plays a store error, to tell it apart from a cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopStorePrompt,
    ::testing::Values(PromptAnswer{"EnterApproves", KeyCode::Return, {"onConsumePurchase", R"(["coins_100"])"}},
                      PromptAnswer{"ApproveButton", {}, {"onConsumePurchase", R"(["coins_100"])"}},
                      PromptAnswer{"EscapeCancels", KeyCode::Escape, {"onConsumeFailed", "USER_CANCELED"}},
                      PromptAnswer{"FFails", KeyCode::F, {"onConsumeFailed", "ERROR"}}),
    [](const auto& info) { return info.param.name; });

// The second purchase gets both a failed launch naming p2 and a failed consume. The first prompt
// is not disturbed, so p1 has no answer yet.
TEST_F(DesktopHostTest, ASecondPurchaseWhileThePromptShowsFailsAtOnce) {
    desktop.Call("buyGood", {"p1"});
    desktop.Call("buyGood", {"p2"});
    app.StepFrames(1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"onLaunchBillingFlowSuccess", "p1"},
                                                        {"onLaunchBillingFlowFail", "p2"},
                                                        {"onConsumeFailed", "ERROR"}}));
}

TEST_F(DesktopHostTest, NotificationsAreKeptByIdAndLoggedWhenSetAndWhenDue) {
    const auto add = [this](int id, const char* title, int seconds) {
        return desktop.Call("addNotification", {id, title, "come back", 0, 0, seconds, 0, 0, std::int64_t{0}});
    };
    // The call returns the id it was given.
    EXPECT_EQ(add(3, "Lives are full", 20), HostValue(3));
    // The same id replaces title and time: the notification is now due after 10 seconds, not 20.
    add(3, "Lives are really full", 10);
    add(4, "Daily", 60);
    desktop.Call("removeNotification", {4});
    ASSERT_EQ(desktop.Notifications().size(), 1u);
    EXPECT_EQ(desktop.Notifications().at(3).title, "Lives are really full");
    EXPECT_TRUE(app.Logs().Contains("notification 3 set"));

    // 9.9 seconds leave it waiting and the next 0.1 makes it due. Being due logs it and takes it
    // off the list.
    app.StepSeconds(9.9);
    EXPECT_EQ(desktop.Notifications().size(), 1u);
    app.StepSeconds(0.1);
    EXPECT_TRUE(desktop.Notifications().empty());
    EXPECT_TRUE(app.Logs().Contains("notification 3 is due: Lives are really full"));
}

TEST_F(DesktopHostTest, AnswersTheDeviceQuestionsOfADesktop) {
    EXPECT_EQ(desktop.Call("getLanguageAndCountry"), HostValue("de_DE"));
    EXPECT_EQ(desktop.Call("getVersionName"), HostValue("9.8.7"));
    EXPECT_EQ(desktop.Call("isLogin"), HostValue(false));
    desktop.Call("startVibrator", {std::vector<std::int64_t>{0, 80}, -1});
    EXPECT_TRUE(app.Logs().Contains("vibrate [0, 80], repeat -1"));
    // There is no login on the desktop. The refusal comes as a callback with an empty text.
    desktop.Call("gameLogin");
    app.StepFrames(1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"LoginFail", ""}}));
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedToAPrivateFileInTheDataFolder) {
    // Read just before the call, because the file must hold exactly this time. That works since
    // the test clock moves with the frames, and the frame between the two events gives them
    // different times.
    const std::int64_t firstAt = core::Clock::NowUtcMillis();
    desktop.Call("logEvent", {"ad_inter", R"({"placement":"","level":14})"});
    app.StepFrames(1);
    const std::int64_t secondAt = core::Clock::NowUtcMillis();
    desktop.Call("logEvent", {"level_30", ""});

    const std::filesystem::path file = folder.Path() / DesktopHost::AnalyticsFile;
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask keeps the permission bits: read and write for the owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // One JSON object per line, in call order. The event's own JSON is stored as an escaped text
    // and not as a nested object, and an empty one stays an empty text.
    EXPECT_EQ(store::testing::ReadBytes(file),
              "{\"utc\":" + std::to_string(firstAt) +
                  R"(,"name":"ad_inter","json":"{\"placement\":\"\",\"level\":14}"})" "\n"
                  "{\"utc\":" + std::to_string(secondAt) + R"(,"name":"level_30","json":""})" "\n");
}

struct LocaleCase {
    const char* name;
    std::string flag;
    std::map<std::string, std::string> environment;
    std::string expected;
};

class DesktopLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopLocale, ComesFromTheFlagElseTheEnvironment) {
    const LocaleCase& c = GetParam();
    // Replaces the real environment, so the result does not depend on the machine. A missing
    // variable gives no value, which differs from one that is set but empty.
    const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        if (found == c.environment.end()) return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(DesktopHost::ResolveLocale(c.flag, environment), c.expected);
}

// Encoding and modifier are cut off, so "de_DE.UTF-8" and "de_DE@euro" both give "de_DE". C and
// POSIX become "en_US", and POSIX in LC_ALL does so even with a usable LANG. An empty LC_ALL is
// passed over, and so is the flag "german", which does not have the form of a locale.
INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopLocale,
    ::testing::Values(LocaleCase{"FlagWins", "fr_FR", {{"LC_ALL", "de_DE.UTF-8"}}, "fr_FR"},
                      LocaleCase{"LcAllBeforeLang", "", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR"}}, "de_DE"},
                      LocaleCase{"LangWithModifier", "", {{"LANG", "de_DE@euro"}}, "de_DE"},
                      LocaleCase{"EmptyLcAllIsUnset", "", {{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr_FR"},
                      LocaleCase{"LanguageOnly", "", {{"LANG", "fr"}}, "fr"},
                      LocaleCase{"C", "", {{"LANG", "C.UTF-8"}}, "en_US"},
                      LocaleCase{"Posix", "", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "en_US"},
                      LocaleCase{"Nothing", "", {}, "en_US"},
                      LocaleCase{"BadFlagFallsBack", "german", {{"LANG", "de_DE"}}, "de_DE"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::host
