/*
 * Checks the mapping between screen points and a rect's local space, and the hit test built on the
 * same question. The parameterised fixture runs its cases twice, once on an overlay canvas with a
 * null camera and once through an orthographic camera, and expects the same numbers from both. A
 * last case uses a camera that has no usable mapping.
 */
#include "engine/ugui/RectUtility.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ugui/Camera.h"

namespace ugui_test {
namespace {

using engine::ugui::Camera;
using engine::ugui::Canvas;
using engine::ugui::RectUtility;

// The same layout on an overlay canvas (no camera) and on a camera canvas (through its camera).
class RectUtilityTest : public UiTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is already set when the fixture is constructed, so the canvas can be built
    // here. The camera stands off the origin on purpose of the checks: code that ignored its
    // position would miss the tile in the camera run.
    RectUtilityTest() {
        canvas = &MakeCanvas("Canvas");
        if (GetParam()) {
            GameObject& eye = GameObject::Create("UICamera");
            eye.transform().SetPosition({3, -1, -10});
            camera = &eye.AddComponent<Camera>();
            // Half the visible height in world units: a screen 1920 pixels high shows 19.2 units,
            // which is 100 pixels a unit.
            camera->SetOrthographicSize(9.6f);
            canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        tile = &MakeImage("Tile", canvas->transform(), {}, {136, 136}).rectTransform();
    }

    Canvas* canvas = nullptr;
    // Stays null in the overlay run, and is passed on as null to the utility.
    Camera* camera = nullptr;
    RectTransform* tile = nullptr;
};

TEST_P(RectUtilityTest, CentredTileContainsItsCentreAndNotSixtyNinePixelsRight) {
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(*tile, Centre, camera));
    // The tile is 136 wide and high, so it reaches 68 pixels from its centre: 67 is inside and 69
    // is outside.
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(*tile, Centre + Vector2{67, 67}, camera));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*tile, Centre + Vector2{69, 0}, camera));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*tile, Centre - Vector2{0, 69}, camera));
}

TEST_P(RectUtilityTest, ScreenToLocalGivesThePointFromThePivot) {
    Vector2 local;
    ASSERT_TRUE(RectUtility::ScreenToLocal(*tile, Centre + Vector2{10, -20}, camera, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
    // A rect turned a quarter: its long side now runs up the screen.
    tile->SetSizeDelta({200, 50});
    tile->SetLocalEulerAngles({0, 0, 90});
    // After the turn the rect reaches 100 pixels up and down but only 25 to either side, so 90 up
    // hits and 90 to the right misses.
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(*tile, Centre + Vector2{0, 90}, camera));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*tile, Centre + Vector2{90, 0}, camera));
}

TEST_P(RectUtilityTest, WorldToScreenOfTheTileCentreIsTheScreenCentre) {
    const Vector2 screen = RectUtility::WorldToScreen(camera, tile->position());
    EXPECT_NEAR(screen.x, Centre.x, 0.01f);
    EXPECT_NEAR(screen.y, Centre.y, 0.01f);
}

TEST_P(RectUtilityTest, ZeroSizeAndZeroScaleContainNothing) {
    // A rect without width contains not even its own centre.
    tile->SetSizeDelta({0, 136});
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*tile, Centre, camera));
    tile->SetSizeDelta({136, 136});
    tile->SetLocalScale({0, 0, 1});
    // Starts at a value other than zero, so the check below proves that a failed call resets the
    // output.
    Vector2 local{5, 5};
    EXPECT_FALSE(RectUtility::ScreenToLocal(*tile, Centre, camera, local));
    EXPECT_EQ(local, (Vector2{0, 0}));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*tile, Centre, camera));
}

INSTANTIATE_TEST_SUITE_P(OverlayAndCamera, RectUtilityTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ThroughCamera" : "Overlay"; });

TEST_F(UiTest, CameraThatCannotMapAnswersFalse) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& tile = MakeImage("Tile", canvas.transform(), {}, {136, 136}).rectTransform();
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    // With a visible height of zero no screen point has a matching world point, so both calls must
    // answer false instead of dividing by zero.
    camera.SetOrthographicSize(0);
    Vector2 local{1, 1};
    EXPECT_FALSE(RectUtility::ScreenToLocal(tile, Centre, &camera, local));
    EXPECT_EQ(local, (Vector2{0, 0}));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(tile, Centre, &camera));
}

}  // namespace
}  // namespace ugui_test
