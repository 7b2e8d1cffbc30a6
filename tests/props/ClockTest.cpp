/*
 * Checks the countdown and the three turning hands of a clock, first on its own and then inside
 * the play window on a daily stage. The countdown works on GameData::dailySecond, which is static,
 * so tests set it before starting and the fixture resets it afterwards. Show makes the clock ready
 * and StartCountDown begins the ticking, while the hands follow the time since Show without regard
 * to the countdown. Reaching zero is recognised by the line the window manager logs when asked for
 * the time-out window.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/UIFrameWork/PlayCanvasRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Text.h"
#include "play/Clock.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "tests/props/PropsFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;

// A clock on its own under the play canvas rig, whose window manager answers the time-out window.
class ClockTest : public ::testing::Test {
protected:
    ClockTest() : ui(app.App(), app.Input(), app.Layers()) {
        // The rig comes first because the clock is created under its windows node.
        rig = UIFrameWork::PlayCanvasRig::Build();
        rig.Wake();
        GameObject& object = GameObject::CreateWithRectTransform("clock", rig.windows.Get());
        clock = &object.AddComponent<Clock>();
        for (const char* hand : {"rtfHour", "rtfMinute", "rtfSecond"})
            GameObject::CreateWithRectTransform(hand, &object.transform());
        clock->rtfHour = engine::core::Ref<engine::core::Transform>(object.transform().Find("rtfHour"));
        clock->rtfMinute = engine::core::Ref<engine::core::Transform>(object.transform().Find("rtfMinute"));
        clock->rtfSecond = engine::core::Ref<engine::core::Transform>(object.transform().Find("rtfSecond"));
        GameObject& text = GameObject::CreateWithRectTransform("txtDailyTime", &object.transform());
        clock->txtDailyTime = engine::core::Ref<engine::ugui::Text>(text.AddComponent<engine::ugui::Text>());
        // The clock starts out inactive, so a test has to call Show before anything runs.
        object.SetActive(false);
        app.StepFrames(1);
    }
    // The static value would otherwise carry over into the next test.
    ~ClockTest() override { GameData::dailySecond = 0; }

    std::string Text() const { return clock->txtDailyTime->text(); }
    // Counts requests, not just their presence, so a second request for the window would be
    // noticed. The cast is there to reach the log from a const method.
    int TimeOuts() const {
        int asked = 0;
        for (const auto& line : const_cast<support::HeadlessApp&>(app).Logs().Lines())
            if (line.text.find("allWindows doesn't contains TimeOutWindow") != std::string::npos) ++asked;
        return asked;
    }
    float Hand(const engine::core::Ref<engine::core::Transform>& hand) const { return hand->localEulerAngles().z; }

    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
    UIFrameWork::PlayCanvasRig rig;
    Clock* clock = nullptr;
};

struct CountCase {
    const char* name;
    int seconds;
    // The first texts shown, with the seconds after the start each first showed.
    std::vector<std::pair<std::string, double>> shown;
};

class CountDown : public ClockTest, public ::testing::WithParamInterface<CountCase> {};

// Records each change of text with its time, then compares the first entries with the case. A
// start from 3 gives four texts, 00:03 to 00:00.
TEST_P(CountDown, ShowsTheTimeLeftEachSecondAndAsksForTheTimeOutWindowAtZero) {
    const CountCase& c = GetParam();
    GameData::dailySecond = c.seconds;
    clock->Show();
    const double start = engine::core::Time::time();
    clock->StartCountDown();
    std::vector<std::pair<std::string, double>> shown{{Text(), 0}};
    // Stays -1 when the countdown starts at zero, because the first text is already 00:00 and
    // never changes.
    int timeOutsWhenZeroShowed = -1;
    // Runs 1.5 s past the expected zero, so a further tick or a repeated request would show up.
    while (engine::core::Time::time() - start < c.seconds + 1.5) {
        app.StepFrames(1);
        if (Text() != shown.back().first) {
            shown.emplace_back(Text(), engine::core::Time::time() - start);
            if (Text() == "00:00") timeOutsWhenZeroShowed = TimeOuts();
        }
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.seconds) + 1);
    // Only the listed texts are compared: a minute has 61 but the case names two. A text may not
    // come early and may be late by one frame of 1/30 s.
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, c.shown[i].first);
        EXPECT_GE(shown[i].second, c.shown[i].second - 1e-4) << shown[i].first;
        EXPECT_LE(shown[i].second, c.shown[i].second + 1.0 / 30 + 1e-4) << shown[i].first;
    }
    if (c.seconds > 0) {
        EXPECT_EQ(timeOutsWhenZeroShowed, 1) << "in the frame the zero shows";
    }
    EXPECT_EQ(TimeOuts(), 1);
    EXPECT_EQ(GameData::dailySecond, 0);
    EXPECT_FALSE(clock->dailyCoroutine);
}

INSTANTIATE_TEST_SUITE_P(Starts, CountDown,
                         ::testing::Values(CountCase{"AtZero", 0, {{"00:00", 0}}},
                                           CountCase{"ThreeSeconds", 3, {{"00:03", 0}, {"00:02", 1}, {"00:01", 2}, {"00:00", 3}}},
                                           CountCase{"AMinute", 60, {{"01:00", 0}, {"00:59", 1}}}),
                         [](const auto& info) { return info.param.name; });

// Stopping at 1.5 s leaves half a second of the running tick. It isn't carried over: 0.9 s after
// the restart the value is still 4, and it drops to 3 only after a full second.
TEST_F(ClockTest, AStoppedCountdownHoldsAndARestartTakesAFullSecond) {
    GameData::dailySecond = 5;
    clock->Show();
    clock->StartCountDown();
    app.StepSeconds(1.5);
    EXPECT_EQ(Text(), "00:04");
    clock->StopCountDown();
    EXPECT_FALSE(clock->dailyCoroutine);
    app.StepSeconds(10);
    EXPECT_EQ(Text(), "00:04");
    EXPECT_EQ(GameData::dailySecond, 4);
    EXPECT_EQ(TimeOuts(), 0);
    clock->StartCountDown();
    app.StepSeconds(0.9);
    EXPECT_EQ(GameData::dailySecond, 4);
    app.StepSeconds(0.2);
    EXPECT_EQ(Text(), "00:03");
}

TEST_F(ClockTest, StartingAgainWhileRunningStillCountsOnceASecond) {
    GameData::dailySecond = 10;
    clock->Show();
    clock->StartCountDown();
    app.StepSeconds(0.5);
    clock->StartCountDown();
    app.StepSeconds(2.05);
    // The restart at 0.5 s ticks at 1.5 and 2.5 s, which leaves 8. Two countdowns side by side
    // would have taken four and left 6.
    EXPECT_EQ(GameData::dailySecond, 8);
}

TEST_F(ClockTest, HiddenItNeitherCountsNorTurns) {
    GameData::dailySecond = 5;
    clock->Show();
    clock->StartCountDown();
    clock->Hide();
    app.StepSeconds(3);
    EXPECT_EQ(GameData::dailySecond, 5);
    EXPECT_FALSE(clock->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Hand(clock->rtfSecond), 0);
}

struct AngleCase {
    int position;
    float angle;
};

class DialPosition : public ClockTest, public ::testing::WithParamInterface<AngleCase> {};

// Clockwise is negative, so position 14 gives 14 times -6, or -84. Position 60 is a full turn and
// reads 0 again, and 61 reads -6.
TEST_P(DialPosition, TurnsSixDegreesAStepClockwise) {
    clock->RefreshCursor(clock->rtfMinute.Get(), GetParam().position);
    EXPECT_NEAR(Hand(clock->rtfMinute), GetParam().angle, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Positions, DialPosition,
                         ::testing::Values(AngleCase{0, 0}, AngleCase{14, -84}, AngleCase{15, -90}, AngleCase{44, -264},
                                           AngleCase{45, -270}, AngleCase{59, -354}, AngleCase{60, 0},
                                           AngleCase{61, -6}),
                         [](const auto& info) { return "At" + std::to_string(info.param.position); });

TEST_F(ClockTest, ABentDialDividesEachQuarterIntoFifteenEqualSteps) {
    // The four angles belong to positions 0, 15, 30 and 45. Position 20 lies five steps of -8 past
    // -60, at -100. The last quarter closes at -360, so position 50 lies five steps of -4 past
    // -300, at -320.
    clock->angles = {0, -60, -180, -300};
    EXPECT_NEAR(clock->CursorAngle(20), -60 + 5 * (-120.0f / 15), 1e-3);
    EXPECT_NEAR(clock->CursorAngle(50), -300 + 5 * (-60.0f / 15), 1e-3);
}

TEST_F(ClockTest, ADialWithoutFourAnglesLogsOnceAndLeavesTheHandsUp) {
    clock->angles = {0, -90};
    clock->Show();
    app.StepSeconds(2);
    EXPECT_FLOAT_EQ(Hand(clock->rtfSecond), 0);
    // Two seconds are many frames, so the single error shows that it isn't repeated with each
    // update.
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Error), 1);
}

TEST_F(ClockTest, TheHandsShowTheTimeSinceShow) {
    clock->Show();
    // 3725.5 s is 1 h, 2 min and 5.5 s. Each whole unit is one step of six degrees, the hour too,
    // and the half second doesn't move the second hand.
    app.StepSeconds(3725.5);
    EXPECT_NEAR(Hand(clock->rtfHour), -6, 1e-3);
    EXPECT_NEAR(Hand(clock->rtfMinute), -12, 1e-3);
    EXPECT_NEAR(Hand(clock->rtfSecond), -30, 1e-3);
    // A second Show starts the measured time again from zero.
    clock->Show();
    app.StepFrames(1);
    EXPECT_NEAR(Hand(clock->rtfHour), 0, 1e-3);
    EXPECT_NEAR(Hand(clock->rtfSecond), 0, 1e-3);
}

class DailyClock : public props_testing::PropsTest {};

// The daily row must be in GameData before the window is shown, and its game number must match the
// stage written above it. The time is measured from the end of the build, which is where the
// countdown has to begin.
TEST_F(DailyClock, ADailyStageCountsDownFromItsRowsTimeAndAsksForTheTimeOutWindowAtZero) {
    board_testing::StageSketch sketch;
    sketch.tiles = {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}};
    sketch.spawnGroups = {1};
    resources.WriteStage(9101, sketch.Json());
    GameData::IsDaily = true;
    XlsxInfo::DailyConfig day;
    day.game = 9101;
    day.time = 3;
    GameData::dailyConfig = day;
    Show();
    ASSERT_TRUE(BuildDone());
    EXPECT_TRUE(window->clock->gameObject().activeSelf());
    EXPECT_EQ(window->clock->txtDailyTime->text(), "00:03");
    const double start = engine::core::Time::time();
    ASSERT_TRUE(app.RunUntil([this] { return app.Logs().Contains("allWindows doesn't contains TimeOutWindow"); }, 5));
    EXPECT_NEAR(engine::core::Time::time() - start, 3, 1.0 / 30 + 1e-3);
    EXPECT_EQ(window->clock->txtDailyTime->text(), "00:00");

    // Adding time after zero has to set the text to a minute and also start the ticking again,
    // which the 00:59 confirms.
    window->AddTime();
    EXPECT_EQ(window->clock->txtDailyTime->text(), "01:00");
    app.StepSeconds(1.01);
    EXPECT_EQ(window->clock->txtDailyTime->text(), "00:59");
}

TEST_F(DailyClock, AnOrdinaryLevelHidesTheClock) {
    // Switched on first, so the check proves that building an ordinary level turns it off.
    window->clock->gameObject().SetActive(true);
    Board("AAABBB");
    EXPECT_FALSE(window->clock->gameObject().activeSelf());
}

}  // namespace
