/*
 * Follows windows through showing, shown, hiding and hidden, with and without animation, and
 * through the cases where one transition interrupts or triggers another. Tests call Manager() or
 * the window itself, step past the clip lengths and then compare states, journal, touch mask count
 * and backdrop. Three records move at different moments: a window leaves the shown list when its
 * hide begins, leaves the popup count when the hide completes, and gives back its touch mask hold
 * on completion or cancellation. A show takes a hold only if the window asks for it but releases
 * one in any case, so counts below zero are expected here.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "WindowTest.h"
#include "engine/core/Log.h"

namespace windows_test {
namespace {

using UIFrameWork::DisplayState;
using UIFrameWork::DisplayType;
using UIFrameWork::ExistType;
using UIFrameWork::WindowParameter;
using UIFrameWork::WindowType;

// There is no trigger for freezing, so a freeze of such a window has no clip to play.
const Lengths Animated{{"show", 0.5f}, {"hide", 0.3f}};

class WindowTransitionTest : public WindowTest {};

TEST_F(WindowTransitionTest, ShowCompletesHalfASecondAfterItsFrameEvenAtTimeScaleZero) {
    auto& popup = AddWindow<PopupA>({}, Animated);
    Wake();
    // A paused game must still be able to open its windows, so the completion has to run on
    // unscaled time.
    engine::core::Time::SetTimeScale(0);
    Manager().ShowWindow("PopupA");
    EXPECT_EQ(popup.DisplayState(), DisplayState::Showing);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    const double shownAt = engine::core::Time::unscaledTimeAsDouble();
    int frames = 0;
    // The limit of 100 frames ends the test with a failure instead of a hang if the show never
    // completes.
    while (popup.DisplayState() == DisplayState::Showing && frames < 100) {
        app.StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(popup.DisplayState(), DisplayState::Show);
    // The wait starts with the frame after the call: 1/30 + 0.5 = 0.5333 s, which is 16 frames.
    EXPECT_NEAR(engine::core::Time::unscaledTimeAsDouble() - shownAt, 0.5 + Frame, 1e-4) << frames;
    EXPECT_EQ(journal, (Journal{"PopupA:OnWindowShow(PopupA)", "PopupA:ShowComplete"}));
}


TEST_F(WindowTransitionTest, WindowWithoutAnimatorCompletesWithinTheCall) {
    auto& popup = AddWindow<PopupA>({.enableShowTouchMask = true});
    Wake();
    Manager().ShowWindow("PopupA");
    EXPECT_EQ(popup.DisplayState(), DisplayState::Show);
    // The object stays active once shown; only a hide switches it off.
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // The show's hold was taken and released again.
    EXPECT_EQ(Masks().touchMaskCount, 0);
    EXPECT_FALSE(TouchMaskUp());
}

TEST_F(WindowTransitionTest, HideDuringShowCancelsTheShowCompletion) {
    auto& popup = AddWindow<PopupA>({.enableShowTouchMask = true}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepFrames(3);
    // The hold taken by the show, still unreleased because its completion is pending.
    EXPECT_EQ(Masks().touchMaskCount, 1);
    Manager().HideWindow("PopupA");
    EXPECT_EQ(popup.DisplayState(), DisplayState::Hiding);
    // One lower for the cancelled show, one higher for the hide.
    EXPECT_EQ(Masks().touchMaskCount, 1);
    EXPECT_FALSE(Manager().IsShowWindow("PopupA"));
    app.StepSeconds(1);
    EXPECT_EQ(popup.DisplayState(), DisplayState::Hide);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // The hide's completion gives back the last hold. Had the cancelled show also completed, the
    // count would be -1.
    EXPECT_EQ(Masks().touchMaskCount, 0);
    EXPECT_FALSE(TouchMaskUp());
    // No ShowComplete. There is no OnWindowHide either: the window has left the shown list by the
    // time the hide is announced.
    EXPECT_EQ(journal, (Journal{"PopupA:OnWindowShow(PopupA)", "PopupA:HideComplete"}));
}

TEST_F(WindowTransitionTest, ShowDuringHideCancelsTheHideCompletion) {
    auto& popup = AddWindow<PopupA>({}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepSeconds(1);
    Manager().HideWindow("PopupA");
    app.StepFrames(3);
    // The first show, which took no hold, ended at -1; the hide then took one, giving 0.
    EXPECT_EQ(Masks().touchMaskCount, 0);
    Manager().ShowWindow("PopupA");
    EXPECT_EQ(popup.DisplayState(), DisplayState::Showing);
    // Cancelling the hide returns its hold, 0 to -1, and the new show takes none.
    EXPECT_EQ(Masks().touchMaskCount, -1);
    // 30 frames make 1 s, well past the 0.3 s hide clip, so a hide completion left pending would
    // switch the object off within this loop.
    for (int frame = 0; frame < 30; ++frame) {
        app.StepFrames(1);
        ASSERT_TRUE(popup.gameObject().activeSelf()) << frame;
    }
    EXPECT_EQ(popup.DisplayState(), DisplayState::Show);
    EXPECT_TRUE(Manager().IsShowWindow("PopupA"));
    EXPECT_EQ(journal, (Journal{"PopupA:OnWindowShow(PopupA)", "PopupA:ShowComplete", "PopupA:OnWindowShow(PopupA)",
                                "PopupA:ShowComplete"}));
}

TEST_F(WindowTransitionTest, MultiWindowActsOnTheFirstShowAndTheLastHide) {
    auto& popup = AddWindow<PopupA>({.existType = ExistType::Multi}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepSeconds(1);
    Manager().ShowWindow("PopupA", WindowParameter(2));
    EXPECT_EQ(popup.ExistCount(), 2);
    // The refused show still replaced the parameter.
    EXPECT_EQ(popup.WindowShowParameter()->IntValue(), 2);
    Manager().HideWindow("PopupA");
    app.StepSeconds(1);
    // The first hide only lowers the count from 2 to 1; the window stays shown and nothing is
    // announced.
    EXPECT_EQ(popup.ExistCount(), 1);
    EXPECT_EQ(popup.DisplayState(), DisplayState::Show);
    EXPECT_TRUE(Manager().IsShowWindow("PopupA"));
    Manager().HideWindow("PopupA");
    app.StepSeconds(1);
    EXPECT_EQ(popup.ExistCount(), 0);
    EXPECT_EQ(popup.DisplayState(), DisplayState::Hide);
    // Two shows and two hides leave a single run in the journal.
    EXPECT_EQ(journal, (Journal{"PopupA:OnWindowShow(PopupA)", "PopupA:ShowComplete", "PopupA:HideComplete"}));
}

TEST_F(WindowTransitionTest, ShownSingleWindowRefusesAShowAndKeepsItsParameterAndAction) {
    auto& popup = AddWindow<PopupA>({});
    Wake();
    int actionRuns = 0;
    Manager().ShowWindow("PopupA", WindowParameter(std::string("first")),
                         [&actionRuns](const std::optional<WindowParameter>&) { ++actionRuns; });
    journal.clear();
    // An empty action is passed explicitly: a refused show must not overwrite the stored one with
    // it.
    Manager().ShowWindow("PopupA", WindowParameter(std::string("second")), UIFrameWork::WindowHideAction{});
    EXPECT_EQ(popup.WindowShowParameter()->StringValue(), "first");
    EXPECT_TRUE(popup.HasHideAction());
    // A refused show sends no notices.
    EXPECT_TRUE(journal.empty());
    popup.HideWithAction();
    // The action from the first show is the one that runs.
    EXPECT_EQ(actionRuns, 1);
}

TEST_F(WindowTransitionTest, ShownRepeatWindowRunsItsWholeShowAgain) {
    AddWindow<PlayWindow>({.windowType = WindowType::Normal, .existType = ExistType::Repeat});
    auto& popup = AddWindow<PopupA>({.existType = ExistType::Repeat}, Animated);
    Wake();
    Manager().ShowWindow("PlayWindow");
    Manager().ShowWindow("PopupA", WindowParameter(1));
    app.StepSeconds(1);
    journal.clear();
    Manager().ShowWindow("PopupA", WindowParameter(2), [](const std::optional<WindowParameter>&) {});
    EXPECT_EQ(popup.DisplayState(), DisplayState::Showing);
    // Unlike with a Single window, the new parameter and action replace the old ones, and the
    // state goes back to Showing.
    EXPECT_EQ(popup.WindowShowParameter()->IntValue(), 2);
    EXPECT_TRUE(popup.HasHideAction());
    app.StepSeconds(1);
    // The notices go out in the order of the shown list, PlayWindow before PopupA.
    EXPECT_EQ(journal,
              (Journal{"PlayWindow:OnWindowShow(PopupA)", "PopupA:OnWindowShow(PopupA)", "PopupA:ShowComplete"}));
    // Showing it again must not enter the window in the list twice.
    EXPECT_EQ(Manager().ShowWindows().size(), 2u);
}

TEST_F(WindowTransitionTest, HideActionRunsBeforeTheHideAndIsForgottenByAPlainHide) {
    auto& popup = AddWindow<PopupA>({});
    Wake();
    Journal order;
    auto action = [&](const std::optional<WindowParameter>& parameter) {
        // Records whether the window still counts as shown, which tells that the action runs
        // before the hide.
        order.push_back(std::string("action, parameter ") + (parameter ? "given" : "none") + ", shown " +
                        (Manager().IsShowWindow("PopupA") ? "yes" : "no"));
    };
    Manager().ShowWindow("PopupA", action);
    popup.HideWithAction();
    Manager().ShowWindow("PopupA", action);
    // A plain hide drops the action without running it. The next show brings none, so the
    // HideWithAction after it has nothing to run, and one entry is left in all.
    popup.Hide();
    Manager().ShowWindow("PopupA");
    popup.HideWithAction();
    EXPECT_EQ(order, (Journal{"action, parameter none, shown yes"}));
}

TEST_F(WindowTransitionTest, HideActionOpeningAnotherPopupKeepsTheBackdropUp) {
    auto& first = AddWindow<PopupA>({}, Animated);
    auto& second = AddWindow<PopupB>({}, Animated);
    Wake();
    // The action runs before its window starts to hide, so PopupB is counted before PopupA is
    // taken off. The popup count does not reach 0 in between, and the backdrop has no reason to
    // fade.
    Manager().ShowWindow("PopupA", [this](const std::optional<WindowParameter>&) { Manager().ShowWindow("PopupB"); });
    app.StepSeconds(1);
    first.HideWithAction();
    EXPECT_EQ(second.DisplayState(), DisplayState::Showing);
    for (int frame = 0; frame < 30; ++frame) {
        app.StepFrames(1);
        ASSERT_TRUE(BackdropUp()) << frame;
        ASSERT_FLOAT_EQ(BackdropAlpha(), 1) << frame;
    }
    EXPECT_EQ(first.DisplayState(), DisplayState::Hide);
    EXPECT_EQ(second.DisplayState(), DisplayState::Show);
    // PopupA left the count when its hide completed.
    EXPECT_EQ(Manager().ShowedPopupCount(), 1);
    // Directly under the popup left.
    EXPECT_EQ(BackdropIndex() + 1, second.transform().GetSiblingIndex());
}

TEST_F(WindowTransitionTest, HideActionThatHidesItsWindowAgainDoesNotRecurse) {
    auto& popup = AddWindow<PopupA>({});
    Wake();
    int runs = 0;
    Manager().ShowWindow("PopupA", [&](const std::optional<WindowParameter>&) {
        ++runs;
        // By now the action is no longer pending, so this inner call hides the window without
        // running it a second time; the outer call then finds the window already hidden.
        popup.HideWithAction();
    });
    popup.HideWithAction();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(popup.DisplayState(), DisplayState::Hide);
}

TEST_F(WindowTransitionTest, FreezeWithoutTriggerEndsLikeAHideAndUnfreezesWithTheFreezer) {
    auto& below = AddWindow<PopupA>({});
    // FreezePopup makes this window put aside the popups that are open when it is shown.
    auto& freezer = AddWindow<PopupB>({.displayType = DisplayType::FreezePopup}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    journal.clear();
    Manager().ShowWindow("PopupB");
    EXPECT_EQ(below.DisplayState(), DisplayState::Hide);
    EXPECT_FALSE(below.gameObject().activeSelf());
    // A frozen window looks hidden but stays on the shown list, which is what sets a freeze apart
    // from a hide.
    EXPECT_TRUE(Manager().IsShowWindow("PopupA"));
    ASSERT_NE(Manager().FrozenWindows(freezer), nullptr);
    EXPECT_EQ(Manager().FrozenWindows(freezer)->size(), 1u);
    // Only the freezer counts for the backdrop.
    EXPECT_EQ(Manager().ShowedPopupCount(), 1);
    app.StepSeconds(1);
    Manager().HideWindow("PopupB");
    app.StepSeconds(1);
    EXPECT_EQ(below.DisplayState(), DisplayState::Show);
    EXPECT_TRUE(below.gameObject().activeSelf());
    // The freezer's list is gone once its windows have been restored.
    EXPECT_EQ(Manager().FrozenWindows(freezer), nullptr);
    EXPECT_TRUE(BackdropUp());
    EXPECT_EQ(BackdropIndex() + 1, below.transform().GetSiblingIndex());
    // PopupA is still listed while frozen, so it hears of its own freeze, and PopupB, listed
    // before the freezing starts, hears of it too. The return of PopupA comes after the freezer's
    // HideComplete and gives it a ShowComplete but no OnWindowShow.
    EXPECT_EQ(journal, (Journal{"PopupA:HideComplete", "PopupA:OnWindowHide(PopupA)", "PopupB:OnWindowHide(PopupA)",
                                "PopupA:OnWindowShow(PopupB)", "PopupB:OnWindowShow(PopupB)", "PopupB:ShowComplete",
                                "PopupB:HideComplete", "PopupA:ShowComplete", "PopupA:OnWindowHide(PopupB)"}));
}

TEST_F(WindowTransitionTest, HideAllOverThreePopupsHidesEveryOne) {
    auto& a = AddWindow<PopupA>({}, Animated);
    auto& b = AddWindow<PopupB>({}, Animated);
    auto& c = AddWindow<PopupC>({}, Animated);
    Wake();
    // Each show adds no hold and releases one on completion, so the count stands at -3 before
    // HideAll.
    for (const char* name : {"PopupA", "PopupB", "PopupC"}) Manager().ShowWindow(name);
    app.StepSeconds(1);
    Manager().HideAll();
    for (const TestWindow* window : std::initializer_list<const TestWindow*>{&a, &b, &c})
        EXPECT_EQ(window->DisplayState(), DisplayState::Hiding) << window->WindowName();
    // The shown list empties as the hides begin, while the popup count below stays at 3 until they
    // complete.
    EXPECT_TRUE(Manager().ShowWindows().empty());
    EXPECT_EQ(Manager().ShowedPopupCount(), 3);
    app.StepSeconds(1);
    EXPECT_EQ(Manager().ShowedPopupCount(), 0);
    // Three hides take the count from -3 to 0 and their completions bring it back to -3.
    EXPECT_EQ(Masks().touchMaskCount, -3);
    EXPECT_FALSE(TouchMaskUp());
}

TEST_F(WindowTransitionTest, HideAllPopupWindowsDropsFrozenListsWithoutUnfreezing) {
    auto& below = AddWindow<PopupA>({});
    auto& freezer = AddWindow<PopupB>({.displayType = DisplayType::FreezePopup}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    Manager().ShowWindow("PopupB");
    app.StepSeconds(1);
    Manager().HideAllPopupWindows();
    // Dropped at the start of the hide, so the freezer's completion finds nothing to bring back.
    EXPECT_EQ(Manager().FrozenWindows(freezer), nullptr);
    app.StepSeconds(1);
    EXPECT_EQ(freezer.DisplayState(), DisplayState::Hide);
    // In contrast to hiding the freezer alone, the frozen popup stays hidden and is off the shown
    // list as well.
    EXPECT_EQ(below.DisplayState(), DisplayState::Hide);
    EXPECT_FALSE(below.gameObject().activeSelf());
    EXPECT_TRUE(Manager().ShowWindows().empty());
}

TEST_F(WindowTransitionTest, HidePopupDisplayHidesTheOtherPopupsOnly) {
    auto& play = AddWindow<PlayWindow>({.windowType = WindowType::Normal, .existType = ExistType::Repeat});
    auto& a = AddWindow<PopupA>({});
    // HidePopup closes the other popups when this one is shown; the Normal window is not a popup
    // and the window itself is exempt.
    auto& b = AddWindow<PopupB>({.displayType = DisplayType::HidePopup});
    Wake();
    Manager().ShowWindow("PlayWindow");
    Manager().ShowWindow("PopupA");
    Manager().ShowWindow("PopupB");
    EXPECT_EQ(play.DisplayState(), DisplayState::Show);
    EXPECT_EQ(a.DisplayState(), DisplayState::Hide);
    EXPECT_EQ(b.DisplayState(), DisplayState::Show);
}

TEST_F(WindowTransitionTest, BackClosesTheLastClosablePopupWhileTheBackKeyIsOn) {
    auto& a = AddWindow<PopupA>({}, Animated);
    auto& b = AddWindow<PopupB>({.canBackHide = false}, Animated);
    Wake();
    Manager().ShowWindow("PopupA");
    Manager().ShowWindow("PopupB");
    app.StepSeconds(1);
    // With the key off, Back does nothing, though PopupA could be closed.
    Manager().SetEnableBackKey(false);
    Manager().Back();
    EXPECT_EQ(a.DisplayState(), DisplayState::Show);
    Manager().SetEnableBackKey(true);
    // PopupB was opened last but does not allow it, so the search goes on to PopupA beneath it.
    Manager().Back();
    EXPECT_EQ(a.DisplayState(), DisplayState::Hiding);
    EXPECT_EQ(b.DisplayState(), DisplayState::Show);
    // During the hide animation the backdrop still counts it.
    EXPECT_EQ(Manager().ShowedPopupCount(), 2);
    EXPECT_FALSE(Manager().IsShowWindow("PopupA"));
    // PopupA is already off the shown list and PopupB still refuses, so this press finds nothing
    // to close.
    Manager().Back();
    EXPECT_EQ(b.DisplayState(), DisplayState::Show);
}

TEST_F(WindowTransitionTest, IsShowFollowsTheState) {
    auto& popup = AddWindow<PopupA>({}, Animated);
    Wake();
    // The first entry is the state before any show: Null, which counts as not shown just like
    // Hide.
    std::vector<std::pair<DisplayState, bool>> seen{{popup.DisplayState(), popup.IsShow()}};
    Manager().ShowWindow("PopupA");
    seen.emplace_back(popup.DisplayState(), popup.IsShow());
    app.StepSeconds(1);
    seen.emplace_back(popup.DisplayState(), popup.IsShow());
    Manager().HideWindow("PopupA");
    seen.emplace_back(popup.DisplayState(), popup.IsShow());
    app.StepSeconds(1);
    seen.emplace_back(popup.DisplayState(), popup.IsShow());
    // IsShow turns true as soon as the show begins and false as soon as the hide begins; it does
    // not wait for the animations.
    EXPECT_EQ(seen, (std::vector<std::pair<DisplayState, bool>>{{DisplayState::Null, false},
                                                                {DisplayState::Showing, true},
                                                                {DisplayState::Show, true},
                                                                {DisplayState::Hiding, false},
                                                                {DisplayState::Hide, false}}));
}

TEST_F(WindowTransitionTest, ClipWithoutLengthLogsAndCompletesAfterTheFrame) {
    // The trigger exists, so the window does wait for its animation, but the clip gives it no time
    // to wait for.
    auto& popup = AddWindow<PopupA>({}, Lengths{{"show", 0}});
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepFrames(2);
    // The window's name runs straight into the text, without a space.
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "PopupAanimationTime Error"));
    // The bad length is reported but must not leave the window stuck in Showing.
    EXPECT_EQ(popup.DisplayState(), DisplayState::Show);
}

}  // namespace
}  // namespace windows_test
