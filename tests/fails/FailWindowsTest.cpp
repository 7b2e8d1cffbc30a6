/*
 * Tests the three windows that can end a play session: the failed window, the daily time-out
 * window and the window that confirms leaving. Each test loads the board, sets coins, lives or the
 * daily flag, shows a window and taps at fixed design-space points. Results are read from the
 * player records, the window manager, the recorded level-end events and the analytics calls the
 * host received. The shop and lives screens are not opened here; a request for one is counted from
 * the log lines that name it. Tests that loop over cases must reset logs, journal or scene between
 * rows, or subtract an earlier count.
 */
#include <string>
#include <vector>

#include "play/Clock.h"
#include "tests/fails/FailsFixture.h"

namespace {

using fails_testing::FailsTest;

// Only the date is filled in; the remaining fields keep their defaults.
XlsxInfo::DailyConfig Day(int year, int month, int day) {
    XlsxInfo::DailyConfig config;
    config.year = year;
    config.month = month;
    config.day = day;
    return config;
}

TEST_F(FailsTest, WindowsAreRegisteredByClassNameOnTheirLayers) {
    struct Case {
        const char* name;
        UIFrameWork::WindowType type;
        engine::core::Transform* layer;
    };
    LoadBoard();
    // Built after LoadBoard because the layer pointers are read from the manager of the loaded
    // scene.
    const Case cases[] = {
        {FailedWindow::Name, UIFrameWork::WindowType::Popup, Manager().uiPopupTr.Get()},
        {TimeOutWindow::Name, UIFrameWork::WindowType::Popup, Manager().uiPopupTr.Get()},
        {LostStrengthWindow::Name, UIFrameWork::WindowType::Top, Manager().uiTopTr.Get()},
    };
    for (const Case& c : cases) {
        UIFrameWork::UIBaseWindow* window = Manager().GetWindow(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(window->ClassName(), c.name);
        EXPECT_EQ(window->WindowType(), c.type) << c.name;
        EXPECT_EQ(window->LucencyType(), UIFrameWork::LucencyType::Impenetrable) << c.name;
        EXPECT_EQ(window->transform().parent(), c.layer) << c.name;
        EXPECT_NE(window->Animator(), nullptr) << c.name;
    }
}

// Playing on costs 60 coins. Too few coins leave the balance and the window alone and ask for the
// shop instead.
TEST_F(FailsTest, PlayOnChargesSixtyCoinsOrAsksForTheShop) {
    struct Case {
        int coins;
        int coinsAfter;
        int shopAsks;
        bool stillShowing;
    };
    // One coin short, exactly enough, and more than enough: 59 stays 59 with one shop request, 60
    // drops to 0, and 75 leaves 15.
    const Case cases[] = {{59, 59, 1, true}, {60, 0, 0, false}, {75, 15, 0, false}};
    LoadBoard();
    for (const Case& c : cases) {
        SetCoins(c.coins);
        Show(FailedWindow::Name);
        // The log is not cleared between rows, so the count from earlier rows has to be
        // subtracted.
        const int asksBefore = ScreenAsks("ShopUI_UIView");
        app.Host().ClearJournal();
        TapAndSettle(Retry);
        EXPECT_EQ(players->coinInfo.CoinsNum(), c.coinsAfter) << c.coins;
        EXPECT_EQ(ScreenAsks("ShopUI_UIView") - asksBefore, c.shopAsks) << c.coins;
        EXPECT_EQ(Showing(FailedWindow::Name), c.stillShowing) << c.coins;
        // The tap is reported once in every row, whether or not the coins were enough.
        EXPECT_EQ(Events(), (std::vector<Event>{{"click_fail_playon", R"({"level":1})"}})) << c.coins;
        // The row with 59 coins leaves the window open, so it is closed here to let each row start
        // from a hidden one.
        Manager().HideWindow(FailedWindow::Name);
        app.StepSeconds(0.5);
    }
}

TEST_F(FailsTest, GiveUpThenCloseOrRestart) {
    struct Case {
        const char* name;
        int lives;
        bool unlimited;
        engine::core::Vector2 choice;
        int livesAfter;
        bool failedShowing;
        bool leaveShowing;
        bool reloaded;
        int livesWindowAsks;
    };
    // Restarting with 2 lives spends one and reloads. With 1 life nothing is spent and the lives
    // window is asked for, so the last life does not buy a restart. With unlimited time even 0
    // lives will do, and the count stays at 0. Close only returns to the failed window.
    const Case cases[] = {
        {"close", 2, false, FailsTest::Close, 2, true, false, false, 0},
        {"restart with 2 lives", 2, false, FailsTest::Restart, 1, false, false, true, 0},
        {"restart with 1 life", 1, false, FailsTest::Restart, 1, true, true, false, 1},
        {"restart with 0 lives, unlimited", 0, true, FailsTest::Restart, 0, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBoard();
        SetLives(c.lives);
        if (c.unlimited) players->infinity.AddInfinityTime(3600);
        Show(FailedWindow::Name);
        TapAndSettle(GiveUp);
        ASSERT_TRUE(Showing(LostStrengthWindow::Name));
        // Giving up opens the leave window over the failed one, which is why Close has something
        // to return to.
        EXPECT_TRUE(Showing(FailedWindow::Name));
        // Marks the board as past its first stage, so a reload shows as a return to stage 0.
        Window()->levelIndex = 1;
        TapAndSettle(c.choice);
        EXPECT_EQ(players->liveInfo.LivesNum(), c.livesAfter);
        EXPECT_EQ(Showing(FailedWindow::Name), c.failedShowing);
        EXPECT_EQ(Showing(LostStrengthWindow::Name), c.leaveShowing);
        EXPECT_EQ(Window()->levelIndex == 0, c.reloaded);
        // An absolute count works here because the log is cleared at the end of each row.
        EXPECT_EQ(ScreenAsks("LivesBuyingWin_UIView"), c.livesWindowAsks);
        // No choice in this table ends the level; only the home button does that, as the next test
        // shows.
        EXPECT_TRUE(levelEnds.empty());
        UnloadScene();
        app.Logs().Clear();
    }
}

TEST_F(FailsTest, HomeSpendsOneLifeOnADoubleTapAndAgainAfterTheNextShow) {
    struct Case {
        bool daily;
        LevelEnd end;
    };
    // The first number of the expected event is the game type: 0 for an ordinary level, 1 for the
    // daily. Going home always counts as not succeeded.
    const Case cases[] = {{false, {0, false}}, {true, {1, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daily ? "daily" : "level");
        LoadBoard();
        levelEnds.clear();
        GameData::IsDaily = c.daily;
        SetLives(3);
        Show(LostStrengthWindow::Name);
        // The second tap lands while the window is still up. It must not cost another life: 3
        // becomes 2, with one event and one analytics call. Showing the window again allows one
        // more, giving 1.
        app.Tap(Home);
        app.Tap(Home);
        app.StepFrames(2);
        EXPECT_EQ(players->liveInfo.LivesNum(), 2);
        EXPECT_EQ(levelEnds, std::vector<LevelEnd>{c.end});
        EXPECT_EQ(Events(), (std::vector<Event>{{"click_sure_home", R"({"level":1})"}}));
        // The window stays for the scene change; a new show takes home again.
        EXPECT_TRUE(Showing(LostStrengthWindow::Name));
        Manager().HideWindow(LostStrengthWindow::Name);
        app.StepSeconds(0.5);
        Show(LostStrengthWindow::Name);
        TapAndSettle(Home);
        EXPECT_EQ(players->liveInfo.LivesNum(), 1);
        EXPECT_EQ(levelEnds.size(), 2u);
        // The flag is static, so it would otherwise still be set when the next board loads.
        GameData::IsDaily = false;
        UnloadScene();
    }
}

TEST_F(FailsTest, LeaveWindowFadesInAndOutAndMasksItsFadeOut) {
    LoadBoard();
    SetLives(5);
    LostStrengthWindow* leave = Leave();
    ASSERT_NE(leave, nullptr);
    // Calls the manager directly because the fixture's Show also steps half a second, which would
    // skip the fade being measured.
    Manager().ShowWindow(LostStrengthWindow::Name);
    EXPECT_FLOAT_EQ(leave->canvasGroup->alpha(), 0);
    EXPECT_FALSE(leave->gaTouchMask->activeSelf());
    // The fade-in takes at most 0.2 seconds: partly visible after the first 0.1, fully opaque
    // after the second.
    app.StepSeconds(0.1);
    EXPECT_GT(leave->canvasGroup->alpha(), 0.1f);
    EXPECT_LT(leave->canvasGroup->alpha(), 1);
    app.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(leave->canvasGroup->alpha(), 1);

    leave->Hide();
    // The mask must be up as soon as Hide is called, before any frame of the fade-out has run.
    EXPECT_TRUE(leave->gaTouchMask->activeSelf());
    app.StepSeconds(0.3);
    // Hiding is slower than showing. After 0.3 seconds the window is still active and partly
    // visible, so a tap could still reach its buttons if the mask were not there.
    EXPECT_GT(leave->canvasGroup->alpha(), 0);
    EXPECT_TRUE(leave->gameObject().activeSelf());
    // A press during the fade-out lands on the mask, not on home.
    app.Tap(Home);
    app.StepSeconds(0.2);
    EXPECT_FALSE(leave->gameObject().activeSelf());
    // With no level end and all 5 lives left, the tap cannot have reached the home button.
    EXPECT_TRUE(levelEnds.empty());
    EXPECT_EQ(players->liveInfo.LivesNum(), 5);
}

TEST_F(FailsTest, HoldingTheFailedWindowFadesItUntilRelease) {
    LoadBoard();
    FailedWindow* failed = Failed();
    ASSERT_NE(failed, nullptr);
    Show(FailedWindow::Name);
    app.Host().ClearJournal();
    // Reads both alphas afresh on each call: first the popup group, which dims to 0.8 during a
    // hold, then the group that fades out completely.
    auto alphas = [&] { return std::pair{failed->popupGroup->alpha(), failed->fadeOutGroup->alpha()}; };
    const Event hold{"click_fail_holdon", R"({"level":1})"};

    // A point near the top of the screen, away from the buttons, so the press goes to the window's
    // background.
    app.Input().InjectPointerDown(Shade);
    app.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(alphas().first, 0.8f);
    EXPECT_FLOAT_EQ(alphas().second, 0);
    app.Input().InjectPointerUp(Shade);
    app.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(alphas().first, 1);
    EXPECT_FLOAT_EQ(alphas().second, 1);

    // Released halfway: back to 1 from where the alphas stood, not from the held values.
    app.Input().InjectPointerDown(Shade);
    app.StepSeconds(0.1);
    const auto halfway = alphas();
    EXPECT_GT(halfway.second, 0);
    EXPECT_LT(halfway.second, 1);
    app.Input().InjectPointerUp(Shade);
    app.StepFrames(1);
    // One frame after release the alpha may only have risen. If it was 0.5 at release, an
    // animation that restarted from the held value of 0 would show a number near 0 here.
    EXPECT_GE(alphas().second, halfway.second);
    app.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(alphas().first, 1);
    EXPECT_FLOAT_EQ(alphas().second, 1);
    // Both presses are reported, including the one released before the fade had finished.
    EXPECT_EQ(Events(), (std::vector<Event>{hold, hold}));

    // A button takes its own press: no hold.
    SetCoins(0);
    app.Host().ClearJournal();
    TapAndSettle(Retry);
    EXPECT_EQ(Events(), (std::vector<Event>{{"click_fail_playon", R"({"level":1})"}}));
    EXPECT_FLOAT_EQ(alphas().second, 1);
}

TEST_F(FailsTest, FailedWindowReportsByLevelAndTheDailyByDayAndReason) {
    struct Case {
        bool daily;
        int level;
        std::vector<Event> events;
    };
    // Ordinary fails are reported up to level 50 and not from 51 on. The daily row uses level 51
    // too and still reports, so that limit does not apply to it. The date is padded to two digits:
    // year 2025, month 3, day 7 gives 20250307.
    const Case cases[] = {
        {false, 1, {{"fail_level_1", ""}}},
        {false, 50, {{"fail_level_50", ""}}},
        {false, 51, {}},
        {true, 51, {{"daily_fail", R"({"level":51,"date":"20250307","reason":"box"})"}}},
    };
    LoadBoard();
    for (const Case& c : cases) {
        GameData::IsDaily = c.daily;
        GameData::dailyConfig = Day(2025, 3, 7);
        SetLevel(c.level);
        app.Host().ClearJournal();
        Show(FailedWindow::Name);
        EXPECT_EQ(Events(), c.events) << c.level << (c.daily ? " daily" : "");
        Manager().HideWindow(FailedWindow::Name);
        app.StepSeconds(0.5);
    }
    app.Host().ClearJournal();
    // Relies on the last row above, which left the daily flag on and the level at 51. Only the
    // reason differs from the failed window's report.
    Show(TimeOutWindow::Name);
    EXPECT_EQ(Events(), (std::vector<Event>{{"daily_fail", R"({"level":51,"date":"20250307","reason":"time"})"}}));
}

TEST_F(FailsTest, TimeOutRetryBuysAMinuteOrAsksForTheShop) {
    struct Case {
        int coins;
        int coinsAfter;
        bool stillShowing;
        const char* shown;
        int shopAsks;
    };
    // With exactly 60 coins the retry empties the purse and puts one minute on the clock. With 59
    // the clock stays at zero, the window stays open and the shop is asked for.
    const Case cases[] = {{60, 0, false, "01:00", 0}, {59, 59, true, "00:00", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        LoadBoard();
        // The daily countdown on the board, run out.
        GameData::IsDaily = true;
        Clock* clock = Window()->clock.Get();
        ASSERT_NE(clock, nullptr);
        clock->Show();
        // The time ran out: the countdown has ended at zero.
        clock->StopCountDown();
        GameData::dailySecond = 0;
        clock->txtDailyTime->SetText("00:00");
        SetCoins(c.coins);
        Show(TimeOutWindow::Name);
        // A plain tap without the settling time, so the clock text is read before the new minute
        // starts to count down.
        app.Tap(Retry);
        EXPECT_EQ(players->coinInfo.CoinsNum(), c.coinsAfter);
        EXPECT_EQ(clock->txtDailyTime->text(), c.shown);
        EXPECT_EQ(ScreenAsks("ShopUI_UIView"), c.shopAsks);
        app.StepSeconds(1.1);
        EXPECT_EQ(Showing(TimeOutWindow::Name), c.stillShowing);
        // Only the row that bought time has 0 coins left. Just over a second later its clock must
        // read 00:59, which proves that the countdown is running again and not merely showing a
        // new text.
        if (c.coinsAfter == 0) {
            EXPECT_EQ(clock->txtDailyTime->text(), "00:59");
        }
        GameData::IsDaily = false;
        UnloadScene();
        app.Logs().Clear();
    }
}

}  // namespace
