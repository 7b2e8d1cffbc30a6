/*
 * Checks what the platform facade adds on top of the bridge: keeping and splitting the locale,
 * gating vibration on a setting, and setting up notifications. Most tests bind the scripted host,
 * prepare its answers and then count the calls it received, which separates values that are kept
 * from those asked for each time. The last fixture leaves the game services out to show the
 * defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/CrossAndroid.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformController.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::host::HostBinding;
using engine::host::HostValue;

class Platform : public platform_testing::PlatformTest {};

// One host answer and the two parts expected from it.
struct LocaleAnswer {
    const char* name;
    std::string answer;
    std::string language;
    std::string country;
};

class PlatformLocale : public Platform, public ::testing::WithParamInterface<LocaleAnswer> {};

// Both reads share one host call. The text is cut at underscores and the first two parts are put
// in upper case: zh_Hant_TW gives ZH and HANT, the third part being ignored, and fr gives an empty
// country.
TEST_P(PlatformLocale, IsAskedOnceAndCutIntoUpperCaseLanguageAndCountry) {
    app.Host().Answer("getLanguageAndCountry", GetParam().answer);
    CrossAndroid::Instance();
    EXPECT_EQ(PlatformController::Language(), GetParam().language);
    EXPECT_EQ(PlatformController::Country(), GetParam().country);
    EXPECT_EQ(app.Host().CountOf("getLanguageAndCountry"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlatformLocale,
                         ::testing::Values(LocaleAnswer{"German", "de_DE", "DE", "DE"},
                                           LocaleAnswer{"LowerCaseCountry", "en_us", "EN", "US"},
                                           LocaleAnswer{"NoCountry", "fr", "FR", ""},
                                           LocaleAnswer{"Script", "zh_Hant_TW", "ZH", "HANT"}),
                         [](const auto& info) { return info.param.name; });

// An empty answer is not kept. The first read gets it, the country read asks again and receives
// fr_FR, and the next language read uses that kept text, so two calls serve three reads.
TEST_F(Platform, AnEmptyLocaleAnswerIsAskedAgainAtTheNextRead) {
    CrossAndroid::Instance();
    app.Host().AnswerOnce("getLanguageAndCountry", "");
    app.Host().Answer("getLanguageAndCountry", "fr_FR");
    EXPECT_EQ(PlatformController::Language(), "");
    EXPECT_EQ(PlatformController::Country(), "FR");
    EXPECT_EQ(PlatformController::Language(), "FR");
    EXPECT_EQ(app.Host().CountOf("getLanguageAndCountry"), 2u);
    EXPECT_EQ(PlatformController::GetLanguageAndCountry(), "fr_FR") << "the direct question asks every time";
    EXPECT_EQ(app.Host().CountOf("getLanguageAndCountry"), 3u);
}

// The switch is tested before anything else happens: while it is off there is neither a log line
// nor a host call.
TEST_F(Platform, VibrationFollowsTheSwitch) {
    CrossAndroid::Instance();
    PlatformController::SetIsVibrator(false);
    EXPECT_FALSE(game.bools.at("IsVibrationOn"));
    PlatformController::Vibrator(0, 80, -1);
    EXPECT_EQ(app.Host().CountOf("startVibrator"), 0u);
    EXPECT_FALSE(app.Logs().Contains("Vibrator:"));

    PlatformController::SetIsVibrator(true);
    PlatformController::Vibrator(0, 80, -1);
    EXPECT_TRUE(app.Logs().Contains("Vibrator:80"));
    // The first two numbers are packed into one list of 64-bit values and the third is passed
    // separately.
    EXPECT_EQ(ArgumentsOf("startVibrator"),
              (std::vector<std::vector<HostValue>>{{std::vector<std::int64_t>{0, 80}, -1}}));
}

// Instance is not called first, so Init alone must be enough to get the bridge going.
TEST_F(Platform, InitTellsTheHostAndInstallsTheBridgeForNotifications) {
    PlatformController::Init();
    EXPECT_EQ(app.Host().CountOf("sendMobileGameIsReady"), 1u);
    NotificationManager::AddNotification(1, "t", "c", 24, 0, 0, 0, 0, 0);
    EXPECT_EQ(app.Host().CountOf("addNotification"), 1u);
}

// Unlike the locale, the version is not kept: two reads make two host calls.
TEST_F(Platform, TheVersionNameIsAskedEachTimeAndLogged) {
    CrossAndroid::Instance();
    app.Host().Answer("getVersionName", "1.4.2");
    EXPECT_EQ(PlatformController::GetVersionName(), "1.4.2");
    EXPECT_EQ(PlatformController::GetVersionName(), "1.4.2");
    EXPECT_EQ(app.Host().CountOf("getVersionName"), 2u);
    EXPECT_TRUE(app.Logs().Contains("GetVersionName:1.4.2"));
    EXPECT_EQ(PlatformController::GetNotchHeight(), 0);
}

TEST_F(Platform, TheRatingPromptAndSignInQuestionGoToTheHost) {
    CrossAndroid::Instance();
    app.Host().Answer("isLogin", true);
    PlatformController::StartInAppScore();
    EXPECT_TRUE(PlatformController::IsLogin());
    EXPECT_EQ(app.Host().CountOf("startInAppScore"), 1u);
}

// Derives from the plain test class, because the platform fixture would install the fake services.
class PlatformUninstalled : public ::testing::Test {
protected:
    support::HeadlessApp app{platform_testing::Binding(HostBinding::None)};
};

// Vibration reads as on by default and switching it off has no effect. Three calls touch the
// missing services, yet only one warning is logged.
TEST_F(PlatformUninstalled, WithoutTheGamesServicesVibrationIsOnAndTheLackIsWarnedOnce) {
    EXPECT_TRUE(PlatformController::IsVibrator());
    PlatformController::SetIsVibrator(false);
    EXPECT_TRUE(PlatformController::IsVibrator()) << "nothing is kept without the settings store";
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Warning), 1);
}

}  // namespace
