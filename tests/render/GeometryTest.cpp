/*
 * Checks the arithmetic that places things on screen: affine transforms, the quads they move, and
 * the letterbox that fits the design space into a window. Expected values are worked out by hand
 * for a y-down screen, and points are compared within a tolerance because the maths is in floats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace {

using engine::core::Rect;
using engine::core::Vector2;
using engine::render::Affine;
using engine::render::Letterbox;
using engine::render::Quad;
using engine::render::Renderer;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Affine, ScalesThenRotatesThenMoves) {
    const Affine m = Affine::TRS({100, 50}, 90, {2, 3});
    // (1, 0) scales to (2, 0); a quarter turn clockwise on a y-down screen takes it to (0, 2).
    ExpectNear(m.Apply({1, 0}), {100, 52});
    // (0, 1) scales to (0, 3), turns to (-3, 0) and moves to (97, 50).
    ExpectNear(m.Apply({0, 1}), {97, 50});
    // The right-hand factor applies first: here (1, 1) becomes (2, 2), then (7, 2). Swapped, it
    // becomes (6, 1), then (12, 2).
    ExpectNear((Affine::Translation({5, 0}) * Affine::Scale({2, 2})).Apply({1, 1}), {7, 2});
    ExpectNear((Affine::Scale({2, 2}) * Affine::Translation({5, 0})).Apply({1, 1}), {12, 2});
}

TEST(Quad, CornersFollowThePlacement) {
    const Quad quad = Quad::FromRect({10, 20, 30, 40});
    ExpectNear(quad.corners[0], {10, 20});
    // Corner 2 is the one opposite corner 0: (10 + 30, 20 + 40).
    ExpectNear(quad.corners[2], {40, 60});
    // The turn is about the origin, not the quad's centre, and each corner keeps its index.
    const Quad turned = quad.Transformed(Affine::Rotation(180));
    ExpectNear(turned.corners[0], {-10, -20});
    const Rect bounds = turned.Bounds();
    // The turned corners span -40 to -10 and -60 to -20, so the bounds start at what was corner 2.
    EXPECT_NEAR(bounds.x, -40, 1e-3f);
    EXPECT_NEAR(bounds.y, -60, 1e-3f);
    EXPECT_NEAR(bounds.width, 30, 1e-3f);
    EXPECT_NEAR(bounds.height, 40, 1e-3f);
}

TEST(Letterbox, FitsTheDesignSpaceWithBars) {
    struct Case {
        Vector2 window;
        float scale;
        Rect viewport;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the spare room is split
    // evenly. At 1000x1000 the height decides: the width is 1080 * 1000 / 1920 = 562.5, leaving
    // (1000 - 562.5) / 2 = 218.75 on each side.
    const std::vector<Case> cases = {
        {{540, 960}, 0.5f, {0, 0, 540, 960}},                    // the default window: no bars
        {{1000, 1000}, 1000.0f / 1920, {218.75f, 0, 562.5f, 1000}},  // bars left and right
        {{1080, 2400}, 1, {0, 240, 1080, 1920}},                 // a tall phone: bars top and bottom
        {{2160, 3840}, 2, {0, 0, 2160, 3840}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const Letterbox box(c.window, Renderer::DesignSize);
        EXPECT_NEAR(box.Scale(), c.scale, 1e-5f);
        EXPECT_NEAR(box.Viewport().x, c.viewport.x, 1e-3f);
        EXPECT_NEAR(box.Viewport().y, c.viewport.y, 1e-3f);
        EXPECT_NEAR(box.Viewport().width, c.viewport.width, 1e-3f);
        EXPECT_NEAR(box.Viewport().height, c.viewport.height, 1e-3f);
        // The design centre is the window centre; corners land on the viewport's corners.
        ExpectNear(box.DesignToWindow({540, 960}), c.window / 2);
        ExpectNear(box.DesignToWindow({0, 0}), {c.viewport.x, c.viewport.y});
        ExpectNear(box.DesignToWindow({1080, 1920}), {c.viewport.xMax(), c.viewport.yMax()});
        ExpectNear(box.WindowToDesign(box.DesignToWindow({123, 1456})), {123, 1456});
    }
}

TEST(Letterbox, PointsInTheBarsLieOutsideTheDesignSpace) {
    const Letterbox box({1000, 1000}, Renderer::DesignSize);
    // Points are not clamped to the viewport: (100 - 218.75) / 0.5208 is about -228.
    EXPECT_LT(box.WindowToDesign({100, 500}).x, 0);
    EXPECT_GT(box.WindowToDesign({900, 500}).x, 1080);
}

TEST(Letterbox, AWindowWithNoAreaMapsToTheCentre) {
    const Letterbox box({0, 0}, Renderer::DesignSize);
    // A scale of zero can't be inverted, so any point gives the middle of the design space.
    ExpectNear(box.WindowToDesign({10, 10}), {540, 960});
}

}  // namespace
