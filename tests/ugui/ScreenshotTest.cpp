#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "UiTest.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ugui/CanvasPass.h"
#include "engine/ugui/Text.h"
#include "tests/render/TestImages.h"

namespace ugui_test {
namespace {

using engine::render::SdlRenderer;
using engine::ugui::Text;
using render_test::Image;

// One offscreen frame of a canvas, read back: the window is half the design size, so a window pixel
// is two design units.
TEST_F(UiTest, OffscreenScreenshotShowsImageFilledBarAndColouredSpan) {
    SdlRenderer::Options options;
    options.software = true;
    auto window = SdlRenderer::Create(options);
    ASSERT_TRUE(window) << "no offscreen window";
    engine::render::DrawLayers layers(*window);
    engine::ugui::CanvasPass pass(layers);

    auto& canvas = MakeCanvas("Canvas");
    MakeFullScreen("Backdrop", canvas.transform(), Color::White());
    MakeImage("Red", canvas.transform(), {-340, 640}, {200, 200}, {1, 0, 0, 1});
    auto& bar = MakeImage("Bar", canvas.transform(), {}, {400, 60}, {0, 1, 0, 1});
    bar.SetType(engine::ugui::Image::Type::Filled);
    bar.SetFillAmount(0.4f);
    GameObject& label = GameObject::CreateWithRectTransform("Label", &canvas.transform());
    Rect(label).SetSizeDelta({900, 150});
    Rect(label).SetAnchoredPosition({0, -560});
    auto& text = label.AddComponent<Text>();
    text.SetText("<color=#0000FF>BLUE</color>KKK");
    text.SetFontSize(100);
    text.SetFontStyle(Text::FontStyle::Bold);
    text.SetColor(Color::Black());

    const std::string path = render_test::TempPath("ugui-screenshot.png");
    layers.RequestScreenshot(path);
    layers.DrawFrame();
    ASSERT_TRUE(layers.ScreenshotWritten());
    const Image shot(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 540);
    const auto at = [&shot](float designX, float designY) { return shot.At(Vector2{designX / 2, designY / 2}); };

    // The red image around design (200, 320); the backdrop beside it.
    EXPECT_TRUE(render_test::Near(at(200, 320), {1, 0, 0})) << at(200, 320);
    EXPECT_TRUE(render_test::Near(at(320, 320), Color::White())) << at(320, 320);
    // The bar spans design x 340..740; 40 % of it, from the left, is drawn.
    EXPECT_TRUE(render_test::Near(at(350, 960), {0, 1, 0})) << at(350, 960);
    EXPECT_TRUE(render_test::Near(at(490, 960), {0, 1, 0})) << at(490, 960);
    EXPECT_TRUE(render_test::Near(at(520, 960), Color::White())) << at(520, 960);
    EXPECT_TRUE(render_test::Near(at(730, 960), Color::White())) << at(730, 960);

    // The span's glyphs are blue; the rest of the line is black, with no blue in it.
    const float blueWidth = window->Text().Measure("BLUE", 100, 0, {}, true).x;
    const float restWidth = window->Text().Measure("KKK", 100, 0, {}, true).x;
    int blue = 0, blueInRest = 0, black = 0;
    for (int y = 1445 / 2; y < 1595 / 2; ++y) {
        for (int x = 90 / 2; x < static_cast<int>(90 + blueWidth + restWidth) / 2; ++x) {
            const auto pixel = shot.At(x, y);
            const bool isBlue = pixel.b > 180 && pixel.r < 90 && pixel.g < 90;
            const bool inSpan = x * 2 < 90 + blueWidth;
            if (isBlue && inSpan) ++blue;
            if (isBlue && !inSpan) ++blueInRest;
            if (!inSpan && pixel.r < 60 && pixel.g < 60 && pixel.b < 60) ++black;
        }
    }
    EXPECT_GT(blue, 50);
    EXPECT_EQ(blueInRest, 0);
    EXPECT_GT(black, 50);
}

}  // namespace
}  // namespace ugui_test
