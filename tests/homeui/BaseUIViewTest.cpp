/*
 * Checks how a screen behaves when it is closed, hidden, reopened, blurred or failing, both
 * through its own methods and through the UI manager. A test wakes the manager, opens a fixture
 * screen by name, advances the clock and then compares the recorded callbacks with the state of
 * the view. The records and the planned failures are shared by all screens, so tests clear the
 * calls just before the step they measure. View pointers are still read after a close, since being
 * disposed is itself one of the things checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Transition.h"
#include "tests/homeui/HomeUiFixture.h"

namespace homeui {
namespace {

using engine::core::LogLevel;

// Close on a screen that has been showing long enough for its opening to end: how long the closing
// takes. Fading has "CloseTr" of 0.5 s, Opening "Open" of 0.4 s (played backwards), Both has both and
// closes with its "CloseTr" of 0.3 s.
struct CloseCase {
    const char* screen;
    double closesAfter;  // 0: in the same call
};

// Adds a parameter to the shared fixture, which the tests below also use without one.
class CloseTest : public HomeUiTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, CloseWaitsForTheClosingAnimation) {
    const CloseCase& row = GetParam();
    WakeManager();
    TestView* view = Open(row.screen);
    // The opening has to be over first, because a Close during it is ignored.
    app.StepSeconds(0.5);
    Calls().clear();

    view->Close();
    if (row.closesAfter == 0) {
        EXPECT_TRUE(view->Disposed());
        EXPECT_EQ(CallsOf(row.screen), std::vector<std::string>{"OnDisable"});
        return;
    }
    // The checks stand 0.1 s on either side of the expected end. For Fading that is 0.4 s, still
    // showing, and 0.6 s, closed. If the second Close restarted the animation at 0.4 s, it would
    // last until 0.9 s and fail the later check.
    app.StepSeconds(row.closesAfter - 0.1);
    EXPECT_TRUE(view->IsShowing);
    // A second Close while it runs is ignored: it neither restarts nor shortens the animation.
    view->Close();
    app.StepSeconds(0.2);
    EXPECT_FALSE(view->IsShowing);
    EXPECT_TRUE(view->Disposed());
    EXPECT_EQ(CallsOf(row.screen), std::vector<std::string>{"OnDisable"});
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseTest,
                         ::testing::Values(CloseCase{"Plain_UIView", 0}, CloseCase{"Fading_UIView", 0.5},
                                           CloseCase{"Opening_UIView", 0.4}, CloseCase{"Both_UIView", 0.3}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(HomeUiTest, CloseIsIgnoredWhileTheOpeningPlays) {
    WakeManager();
    TestView* view = Open("Opening_UIView");
    app.StepSeconds(0.1);
    // Makes sure the opening is really under way, as otherwise the test would not cover the case
    // it names.
    ASSERT_TRUE(view->GetRootGcom()->GetTransition("Open")->playing());
    view->Close();
    // Far longer than the opening, so a Close that was merely postponed would show up as well.
    app.StepSeconds(1.5);
    EXPECT_TRUE(view->IsShowing);
    EXPECT_FALSE(view->Disposed());
}

// Opened again while its closing plays: the closing is undone and its end closes nothing.
TEST_F(HomeUiTest, AScreenOpenedDuringItsClosingStaysOpen) {
    struct Row {
        const char* screen;
        const char* transition;
    };
    WakeManager();
    // Covers both ways of closing: a transition made for it, and the opening one played backwards.
    for (const Row& row : {Row{"Fading_UIView", "CloseTr"}, Row{"Opening_UIView", "Open"}}) {
        TestView* view = Open(row.screen);
        app.StepSeconds(0.5);
        // An unchanged id later proves that the screen kept its root component and was not built
        // anew.
        const int rootId = ComponentId(row.screen);
        view->Close();
        app.StepSeconds(0.2);
        // At 0.2 s the closing must have visibly begun, so that there is something to undo.
        ASSERT_LT(view->GetRootGcom()->alpha(), 1.0f) << row.screen;

        Open(row.screen, 7);
        EXPECT_FALSE(view->GetRootGcom()->GetTransition(row.transition)->playing()) << row.screen;
        EXPECT_FLOAT_EQ(view->GetRootGcom()->alpha(), 1.0f) << row.screen;
        // Runs past the point where the interrupted closing would have ended, to catch a
        // completion that still closes the screen.
        app.StepSeconds(1);
        EXPECT_TRUE(view->IsShowing) << row.screen;
        EXPECT_EQ(ComponentId(row.screen), rootId) << row.screen;
        // It can still be closed afterwards.
        view->Close();
        app.StepSeconds(1);
        EXPECT_TRUE(view->Disposed()) << row.screen;
    }
}

TEST_F(HomeUiTest, CloseOnAClosedScreenDoesNothing) {
    GameMain::UIManager& ui = WakeManager();
    TestView* view = Open("Fading_UIView");
    ui.CloseUI("Fading_UIView");
    // CloseUI has already run OnDisable, so from here on any recorded call would come from the
    // extra Close.
    Calls().clear();
    view->Close();
    app.StepSeconds(1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(view->Disposed());
}

TEST_F(HomeUiTest, TheCloseMaskClosesTheScreenInPlaceOfItsOwnHandler) {
    WakeManager();
    TestView* view = Open("Masked_UIView");
    Calls().clear();
    app.Tap({540, 960});
    EXPECT_TRUE(view->Disposed());
    // Compares the calls of all screens at once, so it also proves that the screen's own click
    // handler did not run.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Masked_UIView.OnDisable"});
}

TEST_F(HomeUiTest, HidingAndCloseNoAniGoThroughTheManager) {
    GameMain::UIManager& ui = WakeManager();
    TestView* view = Open("Fading_UIView");
    view->Hiding();
    EXPECT_EQ(ui.GetShowingUI("Fading_UIView"), nullptr);
    EXPECT_FALSE(view->Disposed());
    // Shown again first, so that CloseNoAni acts on a showing screen. It must dispose of it with
    // no time step, although this screen has a closing animation of 0.5 s.
    Open("Fading_UIView");
    view->CloseNoAni();
    EXPECT_TRUE(view->Disposed());
}

TEST_F(HomeUiTest, AThrowingOnEnableReachesTheOpenerAndTheScreenCountsAsShowing) {
    GameMain::UIManager& ui = WakeManager();
    Throwing()["Plain_UIView"] = "OnEnable";
    // The error is both logged and passed on, and the view stays registered with the manager, as
    // the lines below rely on.
    EXPECT_THROW(ui.OpenUI("Plain_UIView"), std::runtime_error);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Plain_UIView fails in OnEnable"));
    TestView* view = View("Plain_UIView");
    EXPECT_TRUE(view->IsShowing);
    EXPECT_TRUE(view->GetRootGcom()->visible());
    Throwing().clear();
    Calls().clear();
    ui.OpenUI("Plain_UIView");
    // No second OnEnable: the screen already counts as showing, so opening it again only runs
    // Awake with the new data.
    EXPECT_EQ(CallsOf("Plain_UIView"), std::vector<std::string>{"Awake(none)"});
}

TEST_F(HomeUiTest, AThrowingOnDisableIsLoggedAndTheCloseCompletes) {
    GameMain::UIManager& ui = WakeManager();
    TestView* view = Open("Plain_UIView");
    // Unlike OnEnable, a failure here is not passed on, so CloseUI returns normally.
    Throwing()["Plain_UIView"] = "OnDisable";
    ui.CloseUI("Plain_UIView");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Plain_UIView fails in OnDisable"));
    EXPECT_FALSE(view->IsShowing);
    EXPECT_TRUE(view->Disposed());
}

TEST_F(HomeUiTest, AScreenThatPlaysSoundPlaysSoundThreeOnlyWhenItComesToShow) {
    GameMain::UIManager& ui = WakeManager();
    const std::string clip = sound->GetAudioClip(3)->name();
    // Counts starts since the app began, so the totals add up: 1 after the first open, still 1
    // when opened while showing, and 2 after hiding and opening again. Starts without a clip are
    // skipped.
    const auto plays = [&] {
        int count = 0;
        for (const auto& start : app.Audio().Starts()) count += start.clip && start.clip->name() == clip ? 1 : 0;
        return count;
    };
    ui.OpenUI("Plain_UIView");
    EXPECT_EQ(plays(), 0);
    ui.OpenUI("Noisy_UIView");
    ui.OpenUI("Noisy_UIView");
    EXPECT_EQ(plays(), 1);
    ui.HideUI("Noisy_UIView");
    ui.OpenUI("Noisy_UIView");
    EXPECT_EQ(plays(), 2);
}

TEST_F(HomeUiTest, GetLangReadsTheLanguageTable) {
    WakeManager();
    TestView* view = Open("Plain_UIView");
    EXPECT_EQ(view->GetLang("语言标题"), "Language");
    engine::core::Object::DestroyImmediate(language->gameObject());
    // Keeps the fixture's destructor from destroying the component a second time. Without the
    // table, GetLang falls back to the key itself and logs an error.
    language = nullptr;
    EXPECT_EQ(view->GetLang("语言标题"), "语言标题");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "语言标题"));
}

TEST_F(HomeUiTest, BlurUISetsAndClearsOneFilterOfTheManagersSize) {
    GameMain::UIManager& ui = WakeManager();
    ui.blurScale = 3;
    TestView* view = Open("Plain_UIView");
    Calls().clear();
    view->BlurUI(true);
    const auto* blur = dynamic_cast<const engine::toolkit::BlurFilter*>(view->GetRootGcom()->filter().get());
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->size(), 3.0f);
    view->BlurUI(false);
    EXPECT_EQ(view->GetRootGcom()->filter(), nullptr);
    view->BlurUI(true);
    // The same address as before shows that the view keeps its filter while blur is off and does
    // not make a new one.
    EXPECT_EQ(view->GetRootGcom()->filter().get(), blur);
    EXPECT_EQ(CallsOf("Plain_UIView"), (std::vector<std::string>{"OnBlur(true)", "OnBlur(false)", "OnBlur(true)"}));
    ui.CloseUI("Plain_UIView");
    Calls().clear();
    // The screen is closed by now, so the request must not even reach OnBlur.
    view->BlurUI(true);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace homeui
