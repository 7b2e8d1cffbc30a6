/*
 * Checks what NullRenderer reports about a frame: how many sprites, rectangles and texts were
 * drawn, and which errors a wrong call leaves in the log. The fixture holds one renderer, one
 * texture and one quad, and gtest builds a fresh fixture for each test, so nothing carries over
 * between tests. Draws go between BeginFrame and EndFrame, and FrameCounts is then compared with
 * the expected triple. The clip and misuse tests also follow the clip stack, within a frame and
 * across two frames.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Rect;
using engine::core::Vector2;
using engine::render::Affine;
using engine::render::NullRenderer;
using engine::render::Quad;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::TextRun;
using engine::render::Texture;

// Public, so the table's draw steps can reach it.
class NullRendererTest : public ::testing::Test {
public:
    NullRenderer renderer;
    // Shared ownership lets the same texture be drawn directly or wrapped in a Sprite. At 8 x 8,
    // the source {0, 0, 8, 8} covers all of it.
    std::shared_ptr<Texture> texture = Texture::Create(8, 8, Color::White());
    Quad quad = Quad::FromRect({100, 100, 50, 50});

    // Leaves wrapWidth and the other fields at their defaults, so a test that wants wrapping sets
    // it on the returned run.
    TextRun Run(std::string text) {
        TextRun run;
        run.text = std::move(text);
        run.size = 32;
        return run;
    }
};

TEST_F(NullRendererTest, CountsWhatEachCallDraws) {
    struct Case {
        const char* name;
        std::function<void(NullRendererTest&)> draw;
        // In the order sprites, rectangles, texts.
        Renderer::Counts expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](NullRendererTest&) {}, {0, 0, 0}},
        {"sprite", [](NullRendererTest& t) { t.renderer.DrawSprite(*t.texture, {0, 0, 8, 8}, t.quad); }, {1, 0, 0}},
        {"sprite object", [](NullRendererTest& t) { t.renderer.DrawSprite(Sprite(t.texture), t.quad); }, {1, 0, 0}},
        {"sprite without texture", [](NullRendererTest& t) { t.renderer.DrawSprite(Sprite(), t.quad); }, {0, 0, 0}},
        {"empty source", [](NullRendererTest& t) { t.renderer.DrawSprite(*t.texture, {0, 0, 0, 8}, t.quad); },
         {0, 0, 0}},
        {"filled rect", [](NullRendererTest& t) { t.renderer.FillRect(t.quad, Color::Black()); }, {0, 1, 0}},
        // An outline is four strips on the backend but one rectangle to the caller.
        {"outlined rect", [](NullRendererTest& t) { t.renderer.DrawRect(t.quad, Color::Black(), 3); }, {0, 1, 0}},
        {"text", [](NullRendererTest& t) { t.renderer.DrawText(t.Run("Hello"), Vector2{10, 10}); }, {0, 0, 1}},
        {"wrapped text is one run",
         [](NullRendererTest& t) {
             TextRun run = t.Run("one two three four five six seven");
             // Wrapping splits the run into lines, yet the count must follow DrawText calls, not
             // lines. This case also goes through the overload that takes an Affine.
             run.wrapWidth = 120;
             t.renderer.DrawText(run, Affine::TRS({500, 500}, 30, {2, 2}));
         },
         {0, 0, 1}},
        {"empty text", [](NullRendererTest& t) { t.renderer.DrawText(t.Run(""), Vector2{10, 10}); }, {0, 0, 0}},
        {"one of each",
         [](NullRendererTest& t) {
             t.renderer.DrawSprite(*t.texture, {0, 0, 8, 8}, t.quad);
             t.renderer.FillRect(t.quad, Color::Black());
             // Outlines and fills share the second count, so this call and the FillRect above it
             // make the 2 in {1, 2, 1}.
             t.renderer.DrawRect(t.quad, Color::Black());
             t.renderer.DrawText(t.Run("A"), Vector2{});
         },
         {1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one renderer. Each gets its own frame because BeginFrame zeroes the
        // counts; without it the sums of earlier cases would show up here.
        renderer.BeginFrame(Color::Black());
        c.draw(*this);
        renderer.EndFrame();
        EXPECT_EQ(renderer.FrameCounts(), c.expected);
    }
}

// Nested clips intersect, and PopClip restores the one below. Of the four fills only the first
// touches the active clip, the sprite fits in the restored outer clip, and of the two texts only
// the one after the last PopClip counts, which gives {1, 1, 1}.
TEST_F(NullRendererTest, ClippedAwayDrawsAreNotCounted) {
    renderer.BeginFrame(Color::Black());
    renderer.PushClip({0, 0, 200, 200});
    renderer.FillRect(Quad::FromRect({150, 150, 100, 100}), Color::Black());  // overlaps: drawn
    renderer.FillRect(Quad::FromRect({300, 300, 10, 10}), Color::Black());    // outside
    // The outer clip ends at 200 and this one starts at 500, so their intersection is empty. The
    // next two fills each lie inside one of the clips, (10, 10) in the outer and (510, 510) in the
    // inner, and neither may count.
    renderer.PushClip({500, 500, 100, 100});                                  // nested: nothing left
    renderer.FillRect(Quad::FromRect({10, 10, 10, 10}), Color::Black());
    renderer.FillRect(Quad::FromRect({510, 510, 10, 10}), Color::Black());
    renderer.PopClip();
    renderer.DrawSprite(*texture, {0, 0, 8, 8}, Quad::FromRect({10, 10, 8, 8}));
    renderer.DrawText(Run("far away"), Vector2{900, 1800});
    renderer.PopClip();
    renderer.DrawText(Run("unclipped"), Vector2{900, 1800});
    renderer.EndFrame();
    EXPECT_EQ(renderer.FrameCounts(), (Renderer::Counts{1, 1, 1}));
}

TEST_F(NullRendererTest, CountsStartAgainEachFrameAndSurviveEndFrame) {
    renderer.BeginFrame(Color::Black());
    renderer.FillRect(quad, Color::Black());
    renderer.FillRect(quad, Color::Black());
    renderer.EndFrame();
    EXPECT_EQ(renderer.FrameCounts().rects, 2);
    renderer.BeginFrame(Color::Black());
    // Read inside the new frame before anything is drawn, so the zero comes from BeginFrame and
    // not from EndFrame.
    EXPECT_EQ(renderer.FrameCounts().rects, 0);
    renderer.EndFrame();
}

TEST_F(NullRendererTest, MisuseIsLoggedAndIgnored) {
    LogCapture log;
    renderer.FillRect(quad, Color::Black());
    // The repeated call must stay silent: two draws outside a frame, one error.
    renderer.FillRect(quad, Color::Black());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one message for a caller drawing outside frames";

    renderer.BeginFrame(Color::Black());
    renderer.PopClip();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PopClip without a pushed clip"));
    // Left pushed on purpose. It covers only the corner at the origin, far from the quad at (100,
    // 100), so if it survived into the next frame the fill there would count 0 instead of 1.
    renderer.PushClip({0, 0, 1, 1});
    renderer.EndFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "still pushed at EndFrame"));

    // The forgotten clip does not leak into the next frame.
    renderer.BeginFrame(Color::Black());
    renderer.FillRect(quad, Color::Black());
    EXPECT_EQ(renderer.FrameCounts().rects, 1);
    renderer.EndFrame();
}

TEST_F(NullRendererTest, ScreenshotIsRefusedWithAReason) {
    LogCapture log;
    renderer.BeginFrame(Color::Black());
    // Asked for inside an open frame, so the refusal is about this backend and not about calling
    // at the wrong time.
    EXPECT_FALSE(renderer.Screenshot("never.png"));
    renderer.EndFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null renderer"));
}

}  // namespace
