/*
 * Loads the real scene in daily mode and follows the play window's clock from hidden dial to
 * running countdown. The daily config and the offer table have to be in place before LoadScene, as
 * the daily board is dealt from them. The expected texts are formatted from the first config row's
 * own time, so the test holds whatever that row says.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/TimeComponent.h"
#include "data/ConfigManager.h"
#include "engine/framework/ComponentRegistry.h"
#include "play/Clock.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "tests/scene/SceneFixture.h"

namespace {

using scene_testing::SceneTest;

TEST_F(SceneTest, TheDialOfThePlayWindowCountsTheDayDownAndTurnsItsHands) {
    std::string error;
    auto days = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
    ASSERT_TRUE(days && !days->Rows().empty()) << error;
    const XlsxInfo::DailyConfig day = days->Rows().front();
    // The daily deals the kinds the account has unlocked, which the offer table takes part in.
    auto* config = engine::framework::ComponentRegistry::GetComponent<ConfigManager>();
    ASSERT_NE(config, nullptr);
    config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
    // These are static and outlive the test, hence the reset at the end.
    GameData::IsDaily = true;
    GameData::dailyConfig = day;
    LoadScene();
    GameWindow* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->clock);
    Clock& clock = *window->clock;
    ASSERT_TRUE(clock.rtfHour && clock.rtfMinute && clock.rtfSecond && clock.txtDailyTime);
    EXPECT_EQ(clock.angles, (std::vector<float>{0, -90, -180, -270}));
    EXPECT_FALSE(clock.gameObject().activeSelf()) << "hidden until a daily board is loaded";

    ASSERT_TRUE(app.RunUntil([&] { return clock.gameObject().activeInHierarchy(); }, 3));
    EXPECT_EQ(clock.txtDailyTime->text(), TimeComponent::TimeFormat(day.time));
    app.StepSeconds(2.5);
    // After 2.5 seconds only two whole seconds have been counted off.
    EXPECT_EQ(clock.txtDailyTime->text(), TimeComponent::TimeFormat(day.time - 2));
    // The second hand turns 6 degrees a second, clockwise being negative: 2 * -6 = -12.
    EXPECT_NEAR(clock.rtfSecond->localEulerAngles().z, -12, 1e-3);
    GameData::IsDaily = false;
    GameData::dailyConfig.reset();
}

}  // namespace
