/*
 * Tests a guide mask whose circular opening shrinks onto a target object. The fixture builds a
 * canvas, a full-screen mask image with its own material, and a target, then runs one frame before
 * any test calls Show. The tests read the circle's centre, extents and radius back from the mask's
 * material and count the end callbacks while time is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/UIFrameWork/UIGuideMask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Vector4.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/Image.h"
#include "tests/support/HeadlessApp.h"

namespace windows_test {
namespace {

using engine::core::GameObject;
using engine::core::RectTransform;

// A full-screen guide mask on an overlay canvas of the default 1080 x 1920 screen, and a 200 x 100
// target in its middle.
class GuideMaskTest : public ::testing::Test {
protected:
    // Built from parts of app, so app has to be declared before ui.
    GuideMaskTest() : ui(app.App(), app.Input(), app.Layers()) {
        GameObject& canvas = GameObject::CreateWithRectTransform("GuideCanvas");
        canvas.AddComponent<engine::ugui::Canvas>();
        canvas.AddComponent<engine::ugui::CanvasScaler>();
        GameObject& maskObject = GameObject::CreateWithRectTransform("GuideWindow", &canvas.transform());
        auto& maskRect = static_cast<RectTransform&>(maskObject.transform());
        maskRect.SetAnchorMin({0, 0});
        // Anchors from 0 to 1 with no extra size stretch the mask over its whole parent.
        maskRect.SetAnchorMax({1, 1});
        maskRect.SetSizeDelta({0, 0});
        auto& image = maskObject.AddComponent<engine::ugui::Image>();
        image.SetMaterial(std::make_shared<engine::render::Material>());
        mask = &maskObject.AddComponent<UIFrameWork::UIGuideMask>();
        mask->maskImg = image;
        mask->radius = 80;
        target = &GameObject::CreateWithRectTransform("Target", &canvas.transform());
        static_cast<RectTransform&>(target->transform()).SetSizeDelta({200, 100});
        app.StepFrames(1);
    }

    // The property name is a lookup key and must match the spelling the mask writes to.
    float Silder() { return mask->MaskMaterial()->GetFloat("_Silder"); }

    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
    UIFrameWork::UIGuideMask* mask = nullptr;
    GameObject* target = nullptr;
};

TEST_F(GuideMaskTest, CircleShrinksFromTheFarthestCornerOntoTheTarget) {
    int ends = 0;
    mask->Show(target, [&ends] { ++ends; });
    engine::render::Material& material = *mask->MaskMaterial();
    // The extents are half the target's size: 200 by 100 gives 100 and 50.
    EXPECT_FLOAT_EQ(material.GetFloat("_EXTENX"), 100);
    EXPECT_FLOAT_EQ(material.GetFloat("_EXTENY"), 50);
    EXPECT_EQ(material.GetVector("_Center"), (engine::render::Vector4{0, 0, 0, 0}));
    // From the centre of a 1080 by 1920 screen the corners are 540 across and 960 up, about 1101.5
    // away, so the circle starts by reaching them all.
    const float farthest = std::hypot(540.0f, 960.0f);
    EXPECT_NEAR(Silder(), farthest, 1e-2);
    app.StepSeconds(0.5);
    EXPECT_LT(Silder(), farthest);
    // Halfway the radius lies strictly between start and end, which rules out a jump.
    EXPECT_GT(Silder(), 80);
    EXPECT_EQ(ends, 0);
    app.StepSeconds(0.6);
    // By 1.1 s the circle rests at the radius set in the fixture, and the extra second shows the
    // callback does not repeat.
    EXPECT_FLOAT_EQ(Silder(), 80);
    EXPECT_EQ(ends, 1);
    app.StepSeconds(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(GuideMaskTest, ShowWithoutTargetOnlyLogs) {
    mask->Show(nullptr, [] { FAIL() << "no shrink without a target"; });
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "UIGuideMask"));
    // Runs longer than the shrink in the test above, so one started by mistake would reach its
    // callback and fail.
    app.StepSeconds(1.5);
}

}  // namespace
}  // namespace windows_test
