/*
 * Checks the size arithmetic that ties screen, canvas and camera together. The scaler cases set a
 * screen size and a match value and compare the canvas's factor and area, and the camera cases do
 * the same for the orthographic size. The remaining tests cover refused values, mapping in both
 * directions and a canvas placed in front of a camera. Screen size is global state, so a test sets
 * it before it builds or reads what depends on it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTest.h"
#include "engine/ugui/Camera.h"

namespace ugui_test {
namespace {

using engine::ugui::Camera;
using engine::ugui::Canvas;
using engine::ugui::CanvasScaler;
using engine::ugui::Screen;

struct ScalerCase {
    Vector2 screen;
    // 0 follows the width, 1 follows the height, and values between blend the two.
    float match;
    Vector2 canvasSize;
    float factor;
    friend void PrintTo(const ScalerCase& c, std::ostream* out) {
        *out << c.screen.x << " x " << c.screen.y << " at match " << c.match;
    }
};

class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTest, CanvasTakesTheScreenSizeOverTheFactor) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(c.match);

    // Read without stepping a frame, so the setters above must already have updated the canvas.
    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
    const auto area = Rect(canvas.gameObject()).rect();
    EXPECT_NEAR(area.width, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(area.height, c.canvasSize.y, 0.01f);
    // Children lay out in the canvas rect; the canvas covers the screen exactly.
    auto& full = MakeFullScreen("Full", canvas.transform());
    engine::core::Vector3 corners[4];
    full.rectTransform().GetWorldCorners(corners);
    EXPECT_NEAR(full.rectTransform().rect().width, c.canvasSize.x, 0.01f);
    // Corner 0 is the lower left and corner 2 the upper right. On an overlay canvas world units
    // are screen pixels, so they must meet the edges of the screen.
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[0].y, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, c.screen.x, 0.05f);
    EXPECT_NEAR(corners[2].y, c.screen.y, 0.05f);
}

// At match 0 the factor is width / 1080, at match 1 it is height / 1920. At 0.5 it is the
// geometric mean: 1536 / 1080 = 1.4222 and 2048 / 1920 = 1.0667 multiply to 1.5170, whose root is
// 1.23168, and the canvas is 1536 / 1.23168 = 1247.08 wide. A plain average would give 1.2444.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(ScalerCase{{1080, 2400}, 0, {1080, 2400}, 1},
                                           ScalerCase{{1536, 2048}, 1, {1440, 1920}, 2048.0f / 1920},
                                           ScalerCase{{720, 1280}, 0, {1080, 1920}, 720.0f / 1080},
                                           ScalerCase{{1536, 2048}, 0.5f, {1247.08f, 1662.77f}, 1.23168f}));

TEST_F(UiTest, SettingTheMatchReLaysTheCanvasAtOnce) {
    Screen::SetSize(1536, 2048);
    Canvas& canvas = MakeCanvas("Canvas");
    // Matching the width, the factor is 1536 / 1080 = 1.4222, so the height is 2048 / 1.4222 =
    // 1440. After the switch to the height it is 1.0667, and 1440 turns up again, this time as the
    // width.
    EXPECT_NEAR(Rect(canvas.gameObject()).rect().height, 1440, 0.01f);
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    EXPECT_NEAR(Rect(canvas.gameObject()).rect().width, 1440, 0.01f);
    EXPECT_NEAR(Rect(canvas.gameObject()).rect().height, 1920, 0.01f);
}

TEST_F(UiTest, ScalerRefusesBadValuesAndClampsTheMatch) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    // The factor divides by the reference size, so a zero is logged and the old value stays.
    scaler.SetReferenceResolution({0, 1920});
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "reference resolution"));
    EXPECT_EQ(scaler.referenceResolution(), (Vector2{1080, 1920}));
    scaler.SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1);
    scaler.SetMatchWidthOrHeight(-1);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0);
}

TEST_F(UiTest, ScreenRefusesASizeBelowOnePixel) {
    Screen::SetSize(0, 100);
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "Screen"));
    // The size is refused as a whole: the valid height of 100 is not taken over either.
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

struct CameraCase {
    Vector2 screen;
    float orthographicSize;  // height * 5.4 / width, the visible width kept at 10.8 units
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.screen.x << " x " << c.screen.y; }
};

class CameraSizeTest : public UiTest, public ::testing::WithParamInterface<CameraCase> {};

// Orthographic size is half the visible height, so height * 5.4 / width keeps half the width at
// 5.4 units on any screen shape. For 1200 x 1920 that is 1920 * 5.4 / 1200 = 8.64.
TEST_P(CameraSizeTest, HalfTheViewIsFivePointFourUnitsWide) {
    const CameraCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(static_cast<float>(camera.pixelHeight()) * 5.4f /
                               static_cast<float>(camera.pixelWidth()));
    EXPECT_NEAR(camera.orthographicSize(), c.orthographicSize, 1e-4f);
    // The screen's right edge is 5.4 units right of the camera.
    EXPECT_NEAR(camera.WorldToScreenPoint({5.4f, 0, 0}).x, c.screen.x, 0.01f);
    EXPECT_NEAR(camera.ScreenToWorldPoint({0, 0, 0}).x, -5.4f, 1e-4f);
    EXPECT_NEAR(camera.ScreenToWorldPoint({0, 0, 0}).y, -c.orthographicSize, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraSizeTest,
                         ::testing::Values(CameraCase{{1080, 1920}, 9.6f}, CameraCase{{1080, 2400}, 12},
                                           CameraCase{{720, 1280}, 9.6f}, CameraCase{{1440, 2560}, 9.6f},
                                           CameraCase{{1200, 1920}, 8.64f}));

TEST_F(UiTest, CameraMapsWorldAndScreenBothWaysAroundItsPosition) {
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetPosition({2, 1, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(9.6f);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    // 1920 pixels over 2 * 9.6 units.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100);
    const auto screen = camera.WorldToScreenPoint({3, 0.5f, 0});
    // The point is 1 unit right of the camera and half a unit below it: 540 + 100 = 640 and 960 -
    // 50 = 910. The z value is the depth in front of the camera, 0 - (-10) = 10.
    EXPECT_NEAR(screen.x, 640, 1e-3f);
    EXPECT_NEAR(screen.y, 910, 1e-3f);
    EXPECT_NEAR(screen.z, 10, 1e-5f);
    // The depth in z is needed for the way back, as it decides how far from the camera the world
    // point lies.
    const auto back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 3, 1e-5f);
    EXPECT_NEAR(back.y, 0.5f, 1e-5f);
    EXPECT_NEAR(back.z, 0, 1e-5f);

    camera.SetOrthographicSize(0);
    EXPECT_FALSE(camera.CanMap());
    // A camera that cannot map answers with its own position, whatever point is asked for.
    EXPECT_EQ(camera.ScreenToWorldPoint({100, 100, 0}), (engine::core::Vector3{2, 1, -10}));
}

TEST_F(UiTest, CameraCanvasLiesInFrontOfItsCameraAndFillsItsView) {
    GameObject& eye = GameObject::Create("UICamera");
    eye.transform().SetPosition({1, 2, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographicSize(9.6f);
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(50);

    const auto position = canvas.transform().position();
    EXPECT_NEAR(position.x, 1, 1e-5f);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    // The plane distance is counted from the camera along z: -10 + 50 = 40.
    EXPECT_NEAR(position.z, 40, 1e-5f);
    // At 100 pixels a unit, one canvas unit has to be 0.01 world units to cover one pixel.
    EXPECT_NEAR(canvas.transform().localScale().x, 0.01f, 1e-7f);
    EXPECT_EQ(canvas.EventCamera(), &camera);
    engine::core::Vector3 corners[4];
    Rect(canvas.gameObject()).GetWorldCorners(corners);
    EXPECT_NEAR(camera.WorldToScreenPoint(corners[0]).x, 0, 0.01f);
    EXPECT_NEAR(camera.WorldToScreenPoint(corners[2]).y, 1920, 0.01f);

    // The camera moves: the canvas follows on the next frame.
    eye.transform().SetPosition({4, 2, -10});
    app.StepFrames(1);
    EXPECT_NEAR(canvas.transform().position().x, 4, 1e-5f);
}

}  // namespace
}  // namespace ugui_test
