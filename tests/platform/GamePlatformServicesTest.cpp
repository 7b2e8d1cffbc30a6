/*
 * Checks the real game services adapter end to end: calls made through the platform facades must
 * reach the settings component, and log lines must pass the game's own level filter. The fixture
 * installs the adapter in place of the fake one, over a settings component backed by the harness
 * store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Dbg.h"
#include "app/GamePlatformServices.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/PlatformController.h"
#include "platform/UserInfo.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;

// The game's adapter over the real settings component and the game's log.
class GamePlatformServicesTest : public ::testing::Test {
protected:
    GamePlatformServicesTest() { GameServices::Install(std::make_unique<GamePlatformServices>()); }

    support::HeadlessApp app;
    // Declared after app because its initialiser uses the app's store.
    PlayerSettingComponent& settings =
        engine::core::GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(app.Store());
};

TEST_F(GamePlatformServicesTest, TheVibrationSwitchAndAccountTextsLiveInTheSettingsStore) {
    EXPECT_TRUE(PlatformController::IsVibrator());
    PlatformController::SetIsVibrator(false);
    EXPECT_FALSE(settings.ReadSetting<bool>(PlayerSettingEnum::IsVibrationOn));
    EXPECT_FALSE(PlatformController::IsVibrator());

    EXPECT_EQ(UserInfo::UserId(), "StringNew");
    UserInfo::SetUserId("u-9");
    EXPECT_EQ(settings.ReadSetting<std::string>(PlayerSettingEnum::PlayerInfoId), "u-9");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// Reading and writing an unknown key each log an error, hence the count of 2; the read still gives
// the caller's fallback.
TEST_F(GamePlatformServicesTest, AKeyTheTableLacksIsAnErrorAndAnswersTheFallback) {
    EXPECT_TRUE(GameServices::Current().GetBool("IsVibrationOnn", true));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "IsVibrationOnn"));
    GameServices::Current().SetString("Nope", "x");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
}

TEST_F(GamePlatformServicesTest, LinesGoThroughTheGamesLevelledLog) {
    // The level is static, so it is put back before the checks; left at ERROR it would go on
    // filtering lines in later tests.
    Dbg::DebugLevel = Dbg::DEBUGLEVEL::ERROR;
    GameServices::Current().Log("AdManager: ShowBanner");
    GameServices::Current().LogError("CrossAndroid: broken");
    Dbg::DebugLevel = Dbg::DEBUGLEVEL::DEBUG;
    EXPECT_FALSE(app.Logs().Contains("AdManager: ShowBanner")) << "below the game's log level";
    // The leading bracket shows that the line went through the game's log, which puts a prefix
    // before the text.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "] CrossAndroid: broken"));
}

}  // namespace
