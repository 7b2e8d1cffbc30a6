/*
 * Checks the two masks of the UI: the backdrop that sits behind popups and the touch mask that
 * blocks input during transitions. Tests open and close popups through Manager(), step frames to
 * let the fade run, and read the result through the fixture's helpers or straight from Masks().
 * The backdrop follows the popups that are up, while the touch mask follows a count of holds that
 * may drop below zero. The popups here mostly have no animator, so their shows and hides complete
 * within the call and just the fade takes time.
 */
#include <gtest/gtest.h>

#include "WindowTest.h"
#include "app/UIFrameWork/UIConstant.h"
#include "engine/core/Math.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Image.h"

namespace windows_test {
namespace {

using UIFrameWork::DisplayState;
using UIFrameWork::LucencyType;
using UIFrameWork::UIConstant;

class MaskTest : public WindowTest {};

// Enough frames for a 0.167 s fade to have completed.
constexpr double FadeDone = 0.2;

TEST_F(MaskTest, BackdropFollowsTwoPopups) {
    auto& a = AddWindow<PopupA>({});
    auto& b = AddWindow<PopupB>({});
    Wake();

    Manager().ShowWindow("PopupA");
    EXPECT_TRUE(BackdropUp());
    // The backdrop is active at once but starts fully transparent; its group alpha rises over the
    // next frames.
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0);
    EXPECT_EQ(rig.popupMask->color(), UIConstant::ColorImpenetrable);
    app.StepFrames(2);
    EXPECT_GT(BackdropAlpha(), 0);
    EXPECT_LT(BackdropAlpha(), 1);
    app.StepSeconds(FadeDone);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1);
    // Sibling order is drawing order, so an index one lower puts the backdrop directly behind the
    // popup.
    EXPECT_EQ(BackdropIndex() + 1, a.transform().GetSiblingIndex());

    Manager().ShowWindow("PopupB");
    app.StepFrames(1);
    // With a popup already up the backdrop only moves; fading again from 0 would flicker.
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1);
    EXPECT_EQ(BackdropIndex() + 1, b.transform().GetSiblingIndex());
    EXPECT_GT(BackdropIndex(), a.transform().GetSiblingIndex());

    Manager().HideWindow("PopupB");
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1);
    // It returns to the popup that is left.
    EXPECT_EQ(BackdropIndex() + 1, a.transform().GetSiblingIndex());

    Manager().HideWindow("PopupA");
    app.StepFrames(2);
    // After the last popup closes, the object stays active until the fade has ended, otherwise the
    // fade would not be seen.
    EXPECT_TRUE(BackdropUp());
    EXPECT_LT(BackdropAlpha(), 1);
    app.StepSeconds(FadeDone);
    EXPECT_FALSE(BackdropUp());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0);
}

TEST_F(MaskTest, PopupOpenedDuringTheFadeOutFadesBackFromWhereItWas) {
    AddWindow<PopupA>({});
    AddWindow<PopupB>({});
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepSeconds(FadeDone);
    Manager().HideWindow("PopupA");
    // 0.1 s into a fade of 0.167 s leaves the alpha strictly between 0 and 1, which the two
    // assertions make sure of.
    app.StepSeconds(0.1);
    const float reached = BackdropAlpha();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1);
    Manager().ShowWindow("PopupB");
    float previous = reached;
    for (int frame = 0; frame < 15; ++frame) {
        app.StepFrames(1);
        ASSERT_TRUE(BackdropUp()) << frame;
        // The alpha may never drop: a fade-out still running, or a restart from 0, would show up
        // here as a dip.
        ASSERT_GE(BackdropAlpha(), previous) << frame;
        previous = BackdropAlpha();
    }
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1);
}

struct LucencyCase {
    LucencyType lucency;
    // When false, the colour is not compared and its entry in the case is just a filler.
    bool backdropUp;
    engine::core::Color color;
};

class LucencyTest : public MaskTest, public ::testing::WithParamInterface<LucencyCase> {};

TEST_P(LucencyTest, BackdropTakesThePopupsLucency) {
    const LucencyCase& c = GetParam();
    AddWindow<PopupA>({.lucencyType = c.lucency});
    Wake();
    Manager().ShowWindow("PopupA");
    EXPECT_EQ(BackdropUp(), c.backdropUp);
    if (c.backdropUp) {
        EXPECT_EQ(rig.popupMask->color(), c.color);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, LucencyTest,
                         ::testing::Values(LucencyCase{LucencyType::Penetrate, false, {}},
                                           LucencyCase{LucencyType::Lucency, true, {1, 1, 1, 0}},
                                           LucencyCase{LucencyType::Translucence, true, {0, 0, 0, 127.0f / 255}},
                                           LucencyCase{LucencyType::Impenetrable, true, {0, 0, 0, 2.0f / 3}}));

TEST_F(MaskTest, PenetrateRemovesTheBackdropAtOnce) {
    AddWindow<PopupA>({});
    Wake();
    Manager().ShowWindow("PopupA");
    app.StepSeconds(FadeDone);
    // Called straight on the mask manager with the popup still open; no frame is stepped, so the
    // removal cannot be a fade.
    Masks().RefreshLucency(LucencyType::Penetrate);
    EXPECT_FALSE(BackdropUp());
}

TEST_F(MaskTest, FixedColourBackdropIgnoresTheLucency) {
    AddWindow<PopupA>({.lucencyType = LucencyType::Penetrate});
    Wake();
    // With colour changes off, even Penetrate, which otherwise means no backdrop, gets one, and
    // its colour stays white.
    Masks().CanChangMaskColor = false;
    Manager().ShowWindow("PopupA");
    EXPECT_TRUE(BackdropUp());
    EXPECT_EQ(rig.popupMask->color(), engine::core::Color::White());
}

TEST_F(MaskTest, CountBelowZeroStillMasksAndUnmasks) {
    auto& popup = AddWindow<PopupA>({});
    Wake();
    // A show without a hold of its own still releases one when it completes.
    Manager().ShowWindow("PopupA");
    ASSERT_EQ(popup.DisplayState(), DisplayState::Show);
    // The popup does not ask for the touch mask, so its show adds nothing, yet the completion
    // takes one away: 0 - 1 = -1.
    EXPECT_EQ(Masks().touchMaskCount, -1);
    EXPECT_FALSE(TouchMaskUp());
    Masks().ShowTouchMask();
    EXPECT_EQ(Masks().touchMaskCount, 0);
    // Up at a count of 0: a fresh hold raises the mask whatever the count was, so code must not
    // take a count above zero as the sign that it is up.
    EXPECT_TRUE(TouchMaskUp());
    Masks().HideTouchMask();
    EXPECT_EQ(Masks().touchMaskCount, -1);
    EXPECT_FALSE(TouchMaskUp());
}

TEST_F(MaskTest, EnableEventSystemHoldsAndReleasesTheTouchMask) {
    Wake();
    Manager().SetEnableEventSystem(false);
    EXPECT_TRUE(TouchMaskUp());
    // The getter stays true while input is blocked; disabling takes a hold on the touch mask
    // instead, 0 to 1 and back to 0.
    EXPECT_TRUE(Manager().EnableEventSystem());
    Manager().SetEnableEventSystem(true);
    EXPECT_FALSE(TouchMaskUp());
    EXPECT_EQ(Masks().touchMaskCount, 0);
}

TEST_F(MaskTest, TapOnAWindowButtonUnderTheTouchMaskDoesNothing) {
    auto& popup = AddWindow<PopupA>({.enableShowTouchMask = true}, Lengths{{"show", 0.5f}});
    auto& button = engine::core::GameObject::CreateWithRectTransform("Ok", &popup.transform());
    static_cast<engine::core::RectTransform&>(button.transform()).SetSizeDelta({300, 150});
    // A button needs a graphic to be hit by a tap.
    button.AddComponent<engine::ugui::Image>();
    int clicks = 0;
    button.AddComponent<engine::ugui::Button>().onClick().AddListener([&clicks] { ++clicks; });
    Wake();
    // The middle of a 1080 by 1920 screen, which falls on the button.
    const engine::core::Vector2 centre{540, 960};

    Manager().ShowWindow("PopupA");
    ASSERT_TRUE(TouchMaskUp());
    app.Tap(centre);
    EXPECT_EQ(clicks, 0);
    // Longer than the 0.5 s show, so its completion has released the mask and the same tap now
    // gets through.
    app.StepSeconds(1);
    ASSERT_EQ(popup.DisplayState(), DisplayState::Show);
    ASSERT_FALSE(TouchMaskUp());
    app.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace windows_test
