/*
 * Checks how TextRenderer measures, breaks, aligns and renders text. Measure and Layout must agree
 * with each other and with the width of the surface RenderLine produces, since boxes are sized
 * from the first two and filled by the third. Expected widths are taken from measurements of the
 * same font, not written as fixed pixel numbers, so the line-breaking cases do not depend on exact
 * glyph sizes. The remaining tests cover fallback for missing fonts and clamping of odd sizes.
 */
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Vector2;
using engine::render::TextAlign;
using engine::render::TextLayout;
using engine::render::TextRenderer;
using engine::render::TextRun;

class TextTest : public ::testing::Test {
protected:
    TextRenderer text;

    // The size of 40 matches the one passed to Measure in these tests, so the results can be
    // compared. A wrapWidth of 0 means no wrapping.
    static TextRun Run(std::string s, float wrapWidth = 0, TextAlign align = TextAlign::Left) {
        TextRun run;
        run.text = std::move(s);
        run.size = 40;
        run.wrapWidth = wrapWidth;
        run.align = align;
        return run;
    }
};

TEST_F(TextTest, MeasuresThroughTheFont) {
    const Vector2 one = text.Measure("Hello", 40);
    EXPECT_GT(one.x, 60);
    EXPECT_LT(one.x, 200);
    EXPECT_GT(one.y, 40) << "a line is taller than the font size";
    EXPECT_GT(text.Measure("Hello, world", 40).x, one.x);
    // Twice the size gives only about twice the width, since glyph widths need not scale exactly,
    // hence the tolerance of 4.
    EXPECT_NEAR(text.Measure("Hello", 80).x, 2 * one.x, 4);
    EXPECT_GT(text.Measure("Hello", 40, 0, "", true).x, one.x) << "bold is wider";
    EXPECT_EQ(text.Measure("", 40), Vector2{});
}

TEST_F(TextTest, NewlinesAndWrappingMakeLines) {
    const float lineHeight = text.Layout(Run("x")).lineHeight;
    struct Case {
        const char* text;
        float wrapWidth;
        std::vector<std::string> lines;
    };
    // Box widths are built from this: 2.2 times the word holds two words and a space but not three
    // words, and the word plus 1 holds a single word with a little room to spare.
    const float hello = text.Measure("Hello", 40).x;
    const std::vector<Case> cases = {
        {"one", 0, {"one"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"Hello Hello Hello", 0, {"Hello Hello Hello"}},
        {"Hello Hello Hello", hello * 2.2f, {"Hello Hello", "Hello"}},
        {"Hello Hello Hello", hello + 1, {"Hello", "Hello", "Hello"}},
        // The space where a line breaks is dropped, however many there are.
        {"Hello  Hello", hello + 1, {"Hello", "Hello"}},
        // A word wider than the box breaks between characters.
        {"HelloHello", hello + 1, {"Hello", "Hello"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = text.Layout(Run(c.text, c.wrapWidth));
        ASSERT_EQ(layout.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(layout.lines[i].text, c.lines[i]);
            // Lines are evenly spaced, and an empty line takes a full line height, so in
            // "one\n\ntwo" the last line starts at twice the line height.
            EXPECT_FLOAT_EQ(layout.lines[i].offset.y, lineHeight * static_cast<float>(i));
            if (c.wrapWidth > 0) {
                EXPECT_LE(layout.lines[i].width, c.wrapWidth);
            }
        }
        EXPECT_FLOAT_EQ(layout.size.y, lineHeight * static_cast<float>(c.lines.size()));
    }
}

TEST_F(TextTest, WrapsTextWithoutSpacesByCharacter) {
    const std::string text8 = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B";  // four CJK characters
    const float width = text.Measure(text8, 40).x;
    // Half the width plus 1 has room for two of the four characters, so two lines result. With no
    // space to break at, nothing may be dropped, and joining the lines must give back all twelve
    // bytes.
    const TextLayout layout = text.Layout(Run(text8, width / 2 + 1));
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text + layout.lines[1].text, text8) << "no character is split or lost";
}

TEST_F(TextTest, LinesAlignWithinTheBox) {
    struct Case {
        TextAlign align;
        float wrapWidth;
        float expectedShortX;  // as a share of the slack
    };
    for (const Case c : std::vector<Case>{{TextAlign::Left, 0, 0}, {TextAlign::Center, 0, 0.5f},
                                          {TextAlign::Right, 0, 1}, {TextAlign::Center, 600, 0.5f},
                                          {TextAlign::Right, 600, 1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.align) << " in " << c.wrapWidth);
        const TextLayout layout = text.Layout(Run("a much longer line\nshort", c.wrapWidth, c.align));
        ASSERT_EQ(layout.lines.size(), 2u);
        // Without wrapping the box is as wide as the longest line, so that line has no slack and
        // starts at 0 for every alignment.
        const float box = c.wrapWidth > 0 ? c.wrapWidth : layout.size.x;
        // The layout reports the width of its longest line even when the box is 600 wide, so
        // size.x cannot stand in for the box.
        EXPECT_FLOAT_EQ(layout.size.x, layout.lines[0].width);
        EXPECT_NEAR(layout.lines[1].offset.x, (box - layout.lines[1].width) * c.expectedShortX, 1e-3f);
        EXPECT_NEAR(layout.lines[0].offset.x, (box - layout.lines[0].width) * c.expectedShortX, 1e-3f);
    }
}

TEST_F(TextTest, LineSpacingScalesTheLineHeight) {
    TextRun run = Run("a\nb");
    const float single = text.Layout(run).size.y;
    run.lineSpacing = 1.5f;
    // Spacing counts for the last line too: two lines at 1.5 are 3 line heights tall, not 2.5.
    EXPECT_FLOAT_EQ(text.Layout(run).size.y, single * 1.5f);
}

// Four layouts, two warnings: "PingFangSC" warns once although it is used with two texts, "Arial"
// warns once, and "DejaVu Sans", the fallback itself, does not warn.
TEST_F(TextTest, AMissingFontFallsBackWithOneWarningPerName) {
    LogCapture log;
    TextRun run = Run("Hello");
    run.font = "PingFangSC";
    // Measure is given no font here, so equal sizes show that the missing font was replaced by the
    // one used when none is named.
    EXPECT_EQ(text.Layout(run).size, text.Measure("Hello", 40));
    run.text = "Other text";
    text.Layout(run);
    run.font = "Arial";
    text.Layout(run);
    run.font = "DejaVu Sans";
    text.Layout(run);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'PingFangSC' is not present; using DejaVu Sans"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Arial'"));
}

TEST_F(TextTest, RenderedLinesAreAsWideAsMeasured) {
    // The window draws each line at its rendered width; headless code sizes boxes by the measure.
    for (const char* line : {"Hello", "Level 12", "W", "\xC3\xA9t\xC3\xA9"}) {
        SCOPED_TRACE(line);
        const TextRun run = Run(line);
        const auto surface = text.RenderLine(run, line);
        ASSERT_TRUE(surface);
        // An exact match, not a near one: any difference would make drawn text miss the box that
        // was laid out for it.
        EXPECT_FLOAT_EQ(static_cast<float>(surface->w), text.Layout(run).lines[0].width);
    }
    // Empty text gives no surface at all, so a caller must check for null before using the result.
    EXPECT_EQ(text.RenderLine(Run(""), ""), nullptr);
}

// Sizes are rounded to whole pixels, 23.6 to 24, then kept between 1 and MaxPixelSize. Measure
// follows the same rule, so a size of -5 still gives a positive width.
TEST_F(TextTest, OddSizesAreClamped) {
    EXPECT_EQ(TextRenderer::PixelSize(-3), 1);
    EXPECT_EQ(TextRenderer::PixelSize(0.2f), 1);
    EXPECT_EQ(TextRenderer::PixelSize(23.6f), 24);
    EXPECT_EQ(TextRenderer::PixelSize(1e9f), TextRenderer::MaxPixelSize);
    EXPECT_GT(text.Measure("W", -5).x, 0);
}

}  // namespace
