/*
 * Checks that tweens and animation curves move a canvas group's alpha and a graphic's colour over
 * stepped time. The fixture puts both components on one image object, and each test starts a
 * change, steps the harness by frames or seconds, and reads the values on the way or at the end.
 */
#include "engine/ugui/UiTweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTest.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/tween/Tweens.h"
#include "engine/ugui/CanvasGroup.h"

namespace ugui_test {
namespace {

using engine::tween::Tweens;
using engine::ugui::CanvasGroup;
using engine::ugui::Image;
using engine::ugui::UiTweens;

class UiTweensTest : public UiTest {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas("Canvas");
        image = &MakeImage("Shade", canvas.transform(), {}, {136, 136}, {0.2f, 0.4f, 0.6f, 1});
        group = &image->gameObject().AddComponent<CanvasGroup>();
    }

    Image* image = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(UiTweensTest, CanvasGroupFadesToItsAlphaOverTheDuration) {
    group->SetAlpha(0);
    bool completed = false;
    UiTweens::FadeTo(*group, 1, 0.167f).OnComplete([&completed] { completed = true; });
    // Three frames must stay short of 0.167 s and, with the 0.1 s below, go past it, or the checks
    // between and after them fail.
    app.StepFrames(3);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    app.StepSeconds(0.1);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(completed);
}

TEST_F(UiTweensTest, GraphicFadeKeepsTheColourAndColorToReachesTheColour) {
    UiTweens::FadeTo(*image, 0, 0.2f);
    app.StepSeconds(0.25);
    EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0}));
    // The alpha of 0 left by the fade is tweened as well, so all four channels end at white.
    UiTweens::ColorTo(*image, Color::White(), 0.2f);
    app.StepFrames(2);
    EXPECT_GT(image->color().r, 0.2f);
    EXPECT_LT(image->color().r, 1);
    app.StepSeconds(0.2);
    EXPECT_EQ(image->color(), Color::White());
}

TEST_F(UiTweensTest, TweensAreFoundByTheirComponentAndDieWithIt) {
    UiTweens::FadeTo(*group, 0, 1);
    UiTweens::ColorTo(*image, Color::Black(), 1);
    EXPECT_TRUE(Tweens::IsTweening(*group));
    // The count is 1 because the colour tween belongs to the image component, although both sit on
    // one object. No frame has run yet, so alpha is still 1 afterwards.
    EXPECT_EQ(Tweens::Kill(*group), 1);
    EXPECT_EQ(group->alpha(), 1);
    bool called = false;
    UiTweens::FadeTo(*group, 0, 1).OnComplete([&called] { called = true; });
    engine::core::Object::Destroy(image->gameObject());
    // Steps past the 1 s duration, so a tween that outlived its component would have called back.
    app.StepSeconds(1.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UiTweensTest, AnimatorCurvesDriveGroupAlphaAndGraphicColour) {
    auto controller = std::make_shared<engine::anim::AnimatorController>("fade");
    engine::anim::AnimationClip clip("show", 1);
    // The line runs from value 0 at 0 s to value 1 at 1 s, so alpha should be 0.5 halfway; green
    // runs the opposite way.
    clip.AddCurve("Shade", "canvasGroup.alpha", engine::anim::AnimationCurve::Linear(0, 0, 1, 1));
    clip.AddCurve("Shade", "color.g", engine::anim::AnimationCurve::Linear(0, 1, 1, 0));
    // An object without a graphic takes nothing.
    clip.AddCurve("Bare", "color.a", engine::anim::AnimationCurve::Linear(0, 1, 1, 0));
    ASSERT_TRUE(controller->AddClip(std::move(clip)));
    ASSERT_TRUE(controller->AddState("show", "show"));
    // An animator above drives the shade by its path.
    GameObject& window = image->transform().parent()->gameObject();
    GameObject::CreateWithRectTransform("Bare", &window.transform());
    auto& animator = window.AddComponent<engine::anim::Animator>();
    animator.SetController(controller);
    app.StepSeconds(0.5);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.04f);
    EXPECT_NEAR(image->color().g, 0.5f, 0.04f);
    EXPECT_EQ(image->color().r, 0.2f);
    // This makes 1.1 s in all, past the 1 s clip: the end values hold and the clip does not start
    // over.
    app.StepSeconds(0.6);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(image->color().g, 0);
}

}  // namespace
}  // namespace ugui_test
