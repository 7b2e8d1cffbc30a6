/*
 * Tests two components that fit the scene to the screen: one sets the camera's orthographic size
 * from the screen's shape, the other moves a light to a scaled design position. Tests set a
 * simulated screen size, create the objects and read back the result. Both components are also
 * given a zero dimension, where they must leave things unchanged and log a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CameraScaler.h"
#include "app/LoadingBgResolution.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/Screen.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::Vector3;
using engine::ugui::Screen;

class ScreenFitTest : public ::testing::Test {
protected:
    // The screen size is static, so without the reset one test's size would carry over to the
    // next.
    ~ScreenFitTest() override { Screen::ResetSize(); }

    CameraScaler& MakeCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        // The camera comes first, because the scaler must find it on the same object as soon as it
        // is added.
        object.AddComponent<engine::ugui::Camera>();
        return object.AddComponent<CameraScaler>();
    }

    support::HeadlessApp app;
};

// A screen in pixels and the orthographic size expected for it.
struct CameraCase {
    int width;
    int height;
    float size;
};

class CameraScalerTest : public ScreenFitTest, public ::testing::WithParamInterface<CameraCase> {};

}  // namespace

TEST_P(CameraScalerTest, TheVisibleWidthStaysTheSameOnWaking) {
    const CameraCase& c = GetParam();
    // Set before MakeCamera, since the scaler reads the screen when it is added and no frame runs
    // before the check.
    Screen::SetSize(c.width, c.height);
    CameraScaler& scaler = MakeCamera();
    ASSERT_NE(scaler.camera.Get(), nullptr);
    EXPECT_NEAR(scaler.camera->orthographicSize(), c.size, 1e-5f);
}

// Size times width over height is 5.4 in every case: 9.6 * 1080 / 1920, 8.64 * 1200 / 1920 and 12
// * 1080 / 2400. The first three share one shape and so one size.
INSTANTIATE_TEST_SUITE_P(Screens, CameraScalerTest,
                         ::testing::Values(CameraCase{1080, 1920, 9.6f}, CameraCase{720, 1280, 9.6f},
                                           CameraCase{1440, 2560, 9.6f}, CameraCase{1200, 1920, 8.64f},
                                           CameraCase{1080, 2400, 12.0f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(ScreenFitTest, AnEmptyScreenKeepsTheCameraSizeWithAWarning) {
    CameraScaler& scaler = MakeCamera();
    for (auto [width, height] : {std::pair{0, 1920}, std::pair{1080, 0}}) {
        // Set again on each pass, so a change made by the first call cannot hide one made by the
        // second.
        scaler.camera->SetOrthographicSize(7);
        scaler.AdjustOrthographic(width, height);
        EXPECT_FLOAT_EQ(scaler.camera->orthographicSize(), 7) << width << "x" << height;
    }
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 2);
}

TEST_F(ScreenFitTest, ACameraScalerWithoutACameraIsAnError) {
    GameObject::Create("NoCamera").AddComponent<CameraScaler>();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "has no camera"));
}

// The design screen is 1080 by 1920, so x is 540 * 720 / 1080 = 360 and y is -480 * 1600 / 1920 =
// -400.
TEST_F(ScreenFitTest, TheLightSitsAtItsDesignPlaceScaledToTheScreen) {
    Screen::SetSize(720, 1600);
    GameObject& light = GameObject::Create("LightFX");
    auto& placer = GameObject::Create("LoadingBg").AddComponent<LoadingBgResolution>();
    placer.pos = {540, -480};
    placer.lightFX = &light.transform();
    // Starts away from the result on every axis; z begins at 3, so the check for 0 shows that
    // depth is reset.
    light.transform().SetLocalPosition({1, 2, 3});
    app.StepFrames(1);
    const Vector3 placed = light.transform().localPosition();
    EXPECT_FLOAT_EQ(placed.x, 360);
    EXPECT_FLOAT_EQ(placed.y, -400);
    EXPECT_FLOAT_EQ(placed.z, 0);

    // A zero width must leave the light at the place found above.
    placer.PlaceLight(0, 1600);
    EXPECT_EQ(light.transform().localPosition(), placed);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "stays where it is"));
}
