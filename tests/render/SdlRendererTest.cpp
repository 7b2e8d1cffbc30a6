/*
 * Draws small scenes through SdlRenderer, saves them as screenshots, reads the files back and
 * compares single pixels with the expected colours. Each parameterised test runs twice, and the
 * parameter true asks for the software backend. A drawing test opens a renderer, begins a frame,
 * draws in the 1080 x 1920 design space, takes the window mapping and calls Shoot, which also ends
 * the frame. Probes are mostly given in design coordinates and turned into window pixels by the
 * mapping. The remaining tests cover text measuring, logged failures and the fullscreen key.
 */
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TestImages.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Rect;
using engine::core::Vector2;
using engine::render::Affine;
using engine::render::Letterbox;
using engine::render::NullRenderer;
using engine::render::Quad;
using engine::render::SdlRenderer;
using engine::render::TextRun;
using engine::render::Texture;
using render_test::Image;
using render_test::Near;
using render_test::TempPath;

// Differs from the black of the letterbox bars and from the shape colours by far more than the
// tolerance of Near, so a probe can tell bare background from both.
constexpr Color Backdrop{0.2f, 0.2f, 0.2f, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Yellow{1, 1, 0, 1};

// Runs on both SDL renderers: OpenGL (Mesa's software rasteriser headless) and SDL's own software one.
class SdlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    // The default window is half the design space in each direction, so the mapping scales by 0.5
    // and leaves no bars. The result can be null, which is why callers assert on it before
    // drawing.
    std::unique_ptr<SdlRenderer> Open(int width = 540, int height = 960) {
        SdlRenderer::Options options;
        options.width = width;
        options.height = height;
        options.software = GetParam();
        auto renderer = SdlRenderer::Create(options);
        if (renderer) RecordProperty("backend", renderer->BackendName());
        return renderer;
    }

    // Takes the screenshot before the frame ends and reads it back.
    Image Shoot(SdlRenderer& renderer, const std::string& name) {
        // The suffix keeps the two variants of a test from sharing one file.
        const std::string path = TempPath(name + (GetParam() ? "-software.png" : "-opengl.png"));
        // Has to come before EndFrame, because a screenshot outside a frame is refused. Callers
        // must therefore not end the frame themselves.
        EXPECT_TRUE(renderer.Screenshot(path));
        renderer.EndFrame();
        // The constructor reads the whole file into memory, so the file can be removed before the
        // image is used.
        Image image(path);
        std::remove(path.c_str());
        return image;
    }
};

TEST_P(SdlRendererTest, PicksTheRequestedBackend) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    // A request for software must be met exactly. The other request accepts either name, so the
    // "opengl" variant also passes where the renderer reports "software".
    if (GetParam()) EXPECT_EQ(renderer->BackendName(), "software");
    else EXPECT_TRUE(renderer->BackendName() == "opengl" || renderer->BackendName() == "software");
}

TEST_P(SdlRendererTest, ScreenshotShowsRectanglesSpritesClipsAndText) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    // 2 x 2 texels, bottom row first: green, blue; then yellow, white.
    auto texture = Texture::Create(2, 2);
    texture->SetPixels(std::vector<Color>{Green, Blue, Yellow, Color::White()});

    renderer->BeginFrame(Backdrop);
    renderer->FillRect(Quad::FromRect({100, 100, 300, 200}), Red);
    // Each texel fills 200 x 200 design units. Source rectangles count rows from the top, although
    // SetPixels takes the bottom row first: the white texel, last in the list, is therefore at
    // source (1, 0).
    renderer->DrawSprite(*texture, {0, 0, 2, 2}, Quad::FromRect({600, 1000, 400, 400}));
    // The white texel alone, tinted red at half alpha over the backdrop.
    renderer->DrawSprite(*texture, {1, 0, 1, 1}, Quad::FromRect({600, 100, 200, 200}), Color(1, 0, 0, 0.5f));
    // Of the wide blue fill only x 0 to 540 and y 1500 to 1600 may remain. Three probes check
    // this: (270, 1550) inside, (270, 1450) above and (800, 1550) to the right.
    renderer->PushClip({0, 1500, 540, 100});
    renderer->FillRect(Quad::FromRect({0, 1400, 1080, 400}), Blue);
    renderer->PopClip();
    renderer->DrawRect(Quad::FromRect({100, 600, 400, 400}), Green, 20);
    TextRun run;
    run.text = "MMMM";
    run.size = 80;
    run.color = Green;
    renderer->DrawText(run, Vector2{100, 1750});
    // The three rectangles are the red fill, the clipped blue fill and the outline.
    EXPECT_EQ(renderer->FrameCounts(), (engine::render::Renderer::Counts{2, 3, 1}));
    const Letterbox mapping = renderer->WindowMapping();
    const Image image = Shoot(*renderer, "scene");
    ASSERT_TRUE(image.Loaded());
    ASSERT_EQ(image.Width(), 540);
    ASSERT_EQ(image.Height(), 960);

    // With the scale of 0.5, design point (250, 200) reads window pixel (125, 100).
    const auto at = [&](Vector2 design) { return image.At(mapping.DesignToWindow(design)); };
    struct Probe {
        const char* what;
        Vector2 design;
        Color expected;
    };
    // Texel probes sit at texel centres, away from edges where filtering could mix neighbours. The
    // tinted one is red at alpha 0.5 over 0.2 grey: 0.5 * 1 + 0.5 * 0.2 = 0.6 for red, and 0.5 * 0
    // + 0.5 * 0.2 = 0.1 for green and blue.
    const Probe probes[] = {
        {"backdrop", {50, 50}, Backdrop},
        {"red rectangle", {250, 200}, Red},
        {"top-left texel", {700, 1100}, Yellow},
        {"top-right texel", {900, 1100}, Color::White()},
        {"bottom-left texel", {700, 1300}, Green},
        {"bottom-right texel", {900, 1300}, Blue},
        {"tinted texel", {700, 200}, Color(0.6f, 0.1f, 0.1f)},
        {"inside the clip", {270, 1550}, Blue},
        {"above the clip", {270, 1450}, Backdrop},
        {"right of the clip", {800, 1550}, Backdrop},
        {"outline edge", {110, 800}, Green},
        {"inside the outline", {300, 800}, Backdrop},
    };
    for (const auto& probe : probes) {
        const auto pixel = at(probe.design);
        EXPECT_TRUE(Near(pixel, probe.expected)) << probe.what << ": " << pixel;
        // Near ignores alpha, so it is checked apart: the screenshot must be opaque even where a
        // half-transparent sprite was blended.
        EXPECT_EQ(pixel.a, 255) << probe.what;
    }

    const Vector2 textSize = renderer->Text().Measure("MMMM", 80);
    // Steps of 2 design units visit each window pixel of the measured box once. The wide tolerance
    // of 40 lets slightly blended glyph pixels count as ink, and the exact number depends on the
    // font, so only a lower bound is checked.
    int inked = 0;
    for (float x = 100; x < 100 + textSize.x; x += 2)
        for (float y = 1750; y < 1750 + textSize.y; y += 2)
            if (Near(at({x, y}), Green, 40)) ++inked;
    EXPECT_GT(inked, 50) << "the text is drawn in its colour";
    EXPECT_TRUE(Near(at({100 + textSize.x + 40, 1750 + textSize.y / 2}), Backdrop)) << "and only in its box";
}

TEST_P(SdlRendererTest, AnyAffinePlacementDrawsTheQuad) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    auto texture = Texture::Create(1, 1, Red);
    renderer->BeginFrame(Backdrop);
    // A 400 x 100 bar turned a quarter: it stands 100 wide and 400 tall about (540, 960).
    const Quad bar = Quad::FromRect({-200, -50, 400, 100}).Transformed(Affine::TRS({540, 960}, 90, {1, 1}));
    renderer->DrawSprite(*texture, {0, 0, 1, 1}, bar);
    const Letterbox mapping = renderer->WindowMapping();
    const Image image = Shoot(*renderer, "turned");
    ASSERT_TRUE(image.Loaded());
    // Both probes would give the opposite answer for an unturned bar, which would span x 340 to
    // 740 and y 910 to 1010. Turned, it spans x 490 to 590 and y 760 to 1160, so (540, 1100) is
    // inside and (680, 960) is outside.
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({540, 1100})), Red));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({680, 960})), Backdrop));
}

TEST_P(SdlRendererTest, ASquareWindowHasBarsLeftAndRight) {
    // Height limits the scale here: 1000 / 1920 is about 0.521, so the design space is 562.5
    // pixels wide and leaves a bar of 218.75 on each side. Design x 5 and 1075 land just inside
    // the picture, at about 221 and 779, while window x 100 and 900 fall in the bars.
    auto renderer = Open(1000, 1000);
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Red);
    const Letterbox mapping = renderer->WindowMapping();
    const Image image = Shoot(*renderer, "square");
    ASSERT_TRUE(image.Loaded());
    ASSERT_EQ(image.Width(), 1000);
    ASSERT_EQ(image.Height(), 1000);
    EXPECT_EQ(mapping.WindowSize(), (Vector2{1000, 1000}));
    EXPECT_NEAR(mapping.DesignToWindow({540, 960}).x, 500, 0.01f);
    EXPECT_TRUE(Near(image.At(500, 500), Red));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({5, 960})), Red));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({1075, 960})), Red));
    EXPECT_TRUE(Near(image.At(100, 500), Color::Black())) << image.At(100, 500);
    EXPECT_TRUE(Near(image.At(900, 500), Color::Black())) << image.At(900, 500);
}

TEST_P(SdlRendererTest, DrawingGoesOnAfterAScreenshot) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Backdrop);
    // Covers the left half of the design space and stays pushed across the screenshot. If the
    // screenshot dropped it, the full-size red fill below would also cover the probe at (800,
    // 960).
    renderer->PushClip({0, 0, 540, 1920});
    const std::string before = TempPath(GetParam() ? "before-software.png" : "before-opengl.png");
    EXPECT_TRUE(renderer->Screenshot(before));
    std::remove(before.c_str());
    // The design space and the clip are back for the rest of the frame.
    renderer->FillRect(Quad::FromRect({0, 0, 1080, 1920}), Red);
    renderer->PopClip();
    // Drawn after PopClip and outside the old clip, so it shows only if the clip is really gone.
    // The probe at (960, 1860), just left of it, checks its position and scale.
    renderer->FillRect(Quad::FromRect({1000, 1800, 80, 120}), Blue);
    const Letterbox mapping = renderer->WindowMapping();
    const Image image = Shoot(*renderer, "after");
    ASSERT_TRUE(image.Loaded());
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({270, 960})), Red));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({800, 960})), Backdrop));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({1040, 1860})), Blue));
    EXPECT_TRUE(Near(image.At(mapping.DesignToWindow({960, 1860})), Backdrop));
}

// SetPixel changes only the texture's own pixels; the renderer keeps drawing what it uploaded
// until Apply is called. The three frames therefore show red, still red, then blue.
TEST_P(SdlRendererTest, ATextureIsUploadedAgainOnlyAfterApply) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    auto texture = Texture::Create(1, 1, Red);
    const Quad quad = Quad::FromRect({0, 0, 1080, 1920});
    const auto drawAndProbe = [&](const std::string& name) {
        renderer->BeginFrame(Backdrop);
        renderer->DrawSprite(*texture, {0, 0, 1, 1}, quad);
        const Image image = Shoot(*renderer, name);
        // A failed load gives an all-zero pixel, which matches neither red nor blue, so the
        // expectation fails instead of At reading a null surface.
        return image.Loaded() ? image.At(270, 480) : render_test::Rgba{};
    };
    EXPECT_TRUE(Near(drawAndProbe("first"), Red));
    texture->SetPixel(0, 0, Blue);
    EXPECT_TRUE(Near(drawAndProbe("unapplied"), Red));
    texture->Apply();
    EXPECT_TRUE(Near(drawAndProbe("applied"), Blue));
}

// The sizes must be exactly equal, with and without wrapping, so that a layout worked out headless
// also holds in a window.
TEST_P(SdlRendererTest, MeasuresTextAsTheNullRendererDoes) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    NullRenderer headless;
    // The literal is split after \x9C because a hex escape takes every hex digit that follows, and
    // the "b" and "e" of "ber" would be read as part of it.
    for (const char* text : {"Level 5", "Tap to continue", "\xC3\x9C" "ber", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(renderer->Text().Measure(text, 36), headless.Text().Measure(text, 36));
        EXPECT_EQ(renderer->Text().Measure(text, 36, 120), headless.Text().Measure(text, 36, 120));
    }
}

TEST_P(SdlRendererTest, ScreenshotFailuresAreReported) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    LogCapture log;
    // No frame has been opened yet, which is the first way to fail. The second, below, is a path
    // in a folder that does not exist.
    EXPECT_FALSE(renderer->Screenshot(TempPath("outside.png")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "between BeginFrame and EndFrame"));
    renderer->BeginFrame(Backdrop);
    EXPECT_FALSE(renderer->Screenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write screenshot '/no/such/folder/shot.png'"));
    renderer->EndFrame();
}

TEST_P(SdlRendererTest, F11TogglesFullscreenAndTheEventGoesOn) {
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    // Clears events left over from opening the window, before any are counted.
    renderer->PollEvents({});
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F11;
    press.key.state = SDL_PRESSED;
    int handed = 0;
    const auto count = [&](const SDL_Event& event) {
        // Filters on F11 key presses, since switching to fullscreen can queue window events of its
        // own that must not be counted.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) ++handed;
    };
    ASSERT_FALSE(renderer->Fullscreen());
    // SDL copies the event into its queue, so the same variable can be changed and pushed again
    // below.
    SDL_PushEvent(&press);
    renderer->PollEvents(count);
    EXPECT_TRUE(renderer->Fullscreen());
    EXPECT_EQ(handed, 1);
    press.key.repeat = 1;  // a held key does not flicker the window
    SDL_PushEvent(&press);
    renderer->PollEvents(count);
    EXPECT_TRUE(renderer->Fullscreen());
    // A fresh press, not a repeat, switches back to a window.
    press.key.repeat = 0;
    SDL_PushEvent(&press);
    renderer->PollEvents(count);
    EXPECT_FALSE(renderer->Fullscreen());
}

TEST(SdlRenderer, ABadWindowSizeIsRefused) {
    LogCapture log;
    SdlRenderer::Options options;
    // The height keeps its default, which is the 960 in the expected message. Create reports the
    // failure by returning null.
    options.width = 0;
    EXPECT_EQ(SdlRenderer::Create(options), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "window size 0x960 is out of range"));
}

// The names become test suffixes: false runs as OpenGL, true as Software.
INSTANTIATE_TEST_SUITE_P(Backends, SdlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "OpenGL";
                         });

}  // namespace
