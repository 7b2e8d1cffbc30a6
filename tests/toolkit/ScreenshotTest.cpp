/*
 * Draws the fixture screen with the software renderer, saves the frame as a PNG, reads it back and
 * compares single pixels with the colours the screen should show. Frames are stepped until the
 * opening transition has ended, because fading or hidden parts would change those colours. Probe
 * points are in design units and are mapped to window pixels before they are read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/toolkit/Transition.h"
#include "tests/render/TestImages.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::Vector2;
using engine::render::SdlRenderer;
using engine::toolkit::Component;
using engine::toolkit::Package;

// Clears the frame and doubles as the expected colour wherever nothing should be drawn.
constexpr Color Backdrop{0.2f, 0.2f, 0.2f, 1};

class ScreenshotTest : public toolkit_test::ToolkitTest {};

TEST_F(ScreenshotTest, TheFixtureScreenShowsWhereItsDescriptionSays) {
    SdlRenderer::Options options;
    options.software = true;
    auto window = SdlRenderer::Create(options);
    ASSERT_NE(window, nullptr);
    AddFixtures();
    auto& home = root->AddChild(Package::CreateObject("Screens", "Home")).As<Component>();
    app.StepFrames(20);  // the opening transition has ended
    ASSERT_FALSE(home.GetTransition("Open")->playing());

    window->BeginFrame(Backdrop);
    root->DrawFrame(*window);
    const std::string path = render_test::TempPath("toolkit-home.png");
    // Taken between BeginFrame and EndFrame, while the drawn frame is still the current one.
    ASSERT_TRUE(window->Screenshot(path));
    window->EndFrame();
    const render_test::Image image(path);
    std::remove(path.c_str());
    ASSERT_TRUE(image.Loaded());

    const auto mapping = window->WindowMapping();
    struct Probe {
        const char* what;
        Vector2 design;
        Color expected;
    };
    // List items are 110 apart, so the fourth would show at 120 + 3 * 110 = 450. Finding the
    // backdrop there proves the list clips its content.
    const Probe probes[] = {
        {"the backdrop image's colour", {140, 140}, {1, 0, 0, 1}},
        {"the first list item", {120, 570}, {0, 1, 0, 1}},
        {"the second list item at 110", {230, 570}, {0, 1, 0, 1}},
        {"the gap between them", {145, 570}, Backdrop},
        {"the fourth item, outside the view", {450, 570}, Backdrop},
        {"the ellipse's middle", {640, 340}, {1, 1, 0, 1}},
        {"outside the ellipse, inside its box", {603, 303}, Backdrop},
        {"the loader's image", {90, 350}, {0, 0, 1, 1}},
        {"the missing image's grey box", {70, 820}, {0.5f, 0.5f, 0.5f, 1}},
        {"the footer", {540, 1860}, {0, 0, 0.5f, 1}},
    };
    for (const Probe& probe : probes) {
        const auto pixel = image.At(mapping.DesignToWindow(probe.design));
        EXPECT_TRUE(render_test::Near(pixel, probe.expected, 8)) << probe.what << ": " << pixel;
    }
}

}  // namespace
