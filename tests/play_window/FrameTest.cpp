/*
 * Tests the parts of GameWindow around the board: its window types, coin counter, buttons and
 * daily clock. The fixture starts level 1 before each test, and input goes through the simulated
 * screen where a test taps. Results are read from the window, the log and the shared GameData
 * state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ugui/Button.h"
#include "play/Clock.h"
#include "tests/play_window/PlayWindowFixture.h"

namespace {

using play_window_testing::PlayWindowTest;

class Frame : public PlayWindowTest {
protected:
    Frame() { Start(1); }

    engine::core::Vector2 PointOfObject(const engine::core::Transform& transform) {
        // WorldToScreen measures y from the bottom while taps measure it from the top of a screen
        // 1920 high, so screen y 1800 becomes 120.
        const engine::core::Vector2 screen =
            engine::ugui::RectUtility::WorldToScreen(Manager().UICamera(), transform.position());
        return {screen.x, 1920 - screen.y};
    }
};

TEST_F(Frame, TheWindowPresentsItselfAsANormalRepeatableCover) {
    GameWindow& window = *Window();
    EXPECT_EQ(window.WindowType(), UIFrameWork::WindowType::Normal);
    EXPECT_EQ(window.DisplayType(), UIFrameWork::DisplayType::Cover);
    EXPECT_EQ(window.LucencyType(), UIFrameWork::LucencyType::Impenetrable);
    EXPECT_EQ(window.ExistType(), UIFrameWork::ExistType::Repeat);
    EXPECT_FALSE(window.btnPassLevel->gameObject().activeSelf());
}

TEST_F(Frame, TheCoinCounterFollowsTheBalanceWithinAFrame) {
    // Adding 0 first checks the text for the starting balance before any change.
    for (int add : {0, 25, 1000}) {
        players->coinInfo.AddCoins(add);
        app.StepFrames(1);
        EXPECT_EQ(Window()->txtCoin->text(), std::to_string(players->coinInfo.CoinsNum()));
    }
}

TEST_F(Frame, TheFrameButtonsReachTheirHandlersThroughTheScreen) {
    struct Row {
        // A pointer to member, so that each row names a button and the loop fetches it from the
        // current window.
        engine::core::Ref<engine::ugui::Button> GameWindow::*button;
        std::string event;
        std::string outcome;
    };
    const Row rows[] = {
        {&GameWindow::btnAddCoin, "", "ShopUI_UIView"},
        {&GameWindow::btnSetting, "", "SettingWin_UIView"},
        {&GameWindow::btnBack, "click_game_return", "allWindows doesn't contains LostStrengthWindow"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outcome);
        // A popup opened by the previous row would cover the buttons, and its log lines could
        // satisfy this row's check, so both are cleared before the tap.
        Manager().HideAllPopupWindows();
        app.StepFrames(2);
        app.Logs().Clear();
        app.Tap(PointOfObject((*Window().*row.button)->transform()));
        app.StepFrames(1);
        if (!row.event.empty()) {
            EXPECT_TRUE(Traced(row.event));
        }
        EXPECT_TRUE(Logged(row.outcome) || Manager().IsShowWindow(GameWindow::LostStrengthWindowName));
        // A tap on a frame button must not also pick a tile.
        EXPECT_TRUE(Window()->resultCells.empty());
    }
}

TEST_F(Frame, MoreTimeAddsAMinuteAndPlayOnResumesOnlyTheDailyCountdown) {
    GameWindow& window = *Window();
    if (!window.clock) GTEST_SKIP() << "the scene gives the window no clock";
    window.clock->Show();
    GameData::dailySecond = 0;
    window.AddTime();
    EXPECT_EQ(GameData::dailySecond, 60);
    EXPECT_TRUE(window.clock->dailyCoroutine);
    // Ends the countdown that AddTime started; otherwise the next check could not tell whether
    // TryResumeDailyTimeCo had started one.
    window.clock->StopCountDown();
    GameData::IsDaily = false;
    window.TryResumeDailyTimeCo();
    EXPECT_FALSE(window.clock->dailyCoroutine);
    GameData::IsDaily = true;
    window.TryResumeDailyTimeCo();
    EXPECT_TRUE(window.clock->dailyCoroutine);
    // IsDaily is static and would carry over into later tests, so it is put back along with the
    // countdown.
    window.clock->StopCountDown();
    GameData::IsDaily = false;
}

}  // namespace
