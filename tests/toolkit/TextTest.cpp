/*
 * Exercises the text elements inside a headless app: measuring, box sizing, font fallback, timed
 * typing, markup and keyboard input. Each test adds its elements to root, which owns them, and
 * works through the returned reference. Time moves only when a test steps the app; a frame lasts
 * 1/30 s, so three frames make 0.1 s. Input is injected first and checked after a step or a tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/toolkit/RichTextField.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/TextInput.h"
#include "engine/toolkit/TypingEffect.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::LogLevel;
using engine::toolkit::AutoSize;
using engine::toolkit::RichTextField;
using engine::toolkit::Settings;
using engine::toolkit::TextField;
using engine::toolkit::TextInput;
using engine::toolkit::TypingEffect;

class TextTest : public toolkit_test::ToolkitTest {};

// Layout and drawing must share one measurer, so the first check compares addresses, not values.
// If they measured apart, a box could be wider or narrower than the text drawn in it.
TEST_F(TextTest, WidthsAreMeasuredByTheRendererThatDraws) {
    EXPECT_EQ(&Settings::Text(), &app.Renderer().Text());
    auto& text = root->AddChild(std::make_unique<TextField>());
    text.SetFontSize(40);
    const std::string tip = "The daily challenge unlocks at level three, come back soon";
    text.SetText(tip);
    const float measured = app.Renderer().Text().Measure(tip, 40).x;
    EXPECT_GT(measured, 0);
    EXPECT_FLOAT_EQ(text.textWidth(), measured);
    EXPECT_FLOAT_EQ(text.width(), measured);
    // A standalone measurer, as a window backend holds, gives the same width.
    engine::render::TextRenderer own;
    EXPECT_FLOAT_EQ(own.Measure(tip, 40).x, measured);
}

// A new field grows with its text on one line. Height mode keeps the given width and wraps, so the
// height follows the number of lines; None leaves the box alone even when the text changes.
TEST_F(TextTest, AutoSizeFitsTheBoxAsAsked) {
    auto& text = root->AddChild(std::make_unique<TextField>());
    text.SetText("one two three four five six seven");
    const float oneLine = text.height();
    text.SetAutoSize(AutoSize::Height);
    text.SetWidth(120);
    EXPECT_FLOAT_EQ(text.width(), 120);
    EXPECT_GT(text.height(), oneLine * 2);
    text.SetAutoSize(AutoSize::None);
    text.SetSize(50, 10);
    text.SetText("longer and longer and longer");
    EXPECT_EQ(text.size(), (engine::core::Vector2{50, 10}));
}

// Three fields are laid out and drawn over three frames with a font that can't be found. The
// fallback has to remember that it has warned, or the log would gain a line per field or per
// frame.
TEST_F(TextTest, AMissingDefaultFontFallsBackWithOneWarning) {
    Settings::SetDefaultFont("PingFangSC");
    for (int i = 0; i < 3; ++i) {
        auto& text = root->AddChild(std::make_unique<TextField>());
        text.SetText("text " + std::to_string(i));
    }
    app.StepFrames(3);
    int warnings = 0;
    for (const auto& line : app.Logs().Lines())
        if (line.level == LogLevel::Warning && line.text.find("PingFangSC") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TextTest, TypingShowsOneCharacterPerInterval) {
    auto& text = root->AddChild(std::make_unique<TextField>());
    // The é takes two bytes in UTF-8, so this text has five characters in six bytes. Counting
    // characters, typing ends after 5 x 3 = 15 frames; counting bytes would need 18.
    text.SetText("héllo");
    const float width = text.width();
    TypingEffect typing(text);
    typing.Start();
    EXPECT_EQ(text.maxVisibleCharacters(), 0);
    typing.PrintAll(0.1f);
    app.StepFrames(2);
    EXPECT_EQ(text.maxVisibleCharacters(), 0);
    app.StepFrames(1);
    EXPECT_EQ(text.maxVisibleCharacters(), 1);
    app.StepFrames(6);
    EXPECT_EQ(text.maxVisibleCharacters(), 3);
    EXPECT_FLOAT_EQ(text.width(), width);  // the box fits the whole text from the start
    app.StepFrames(6);
    // After 2 + 1 + 6 + 6 = 15 frames the fifth character is out, and the limit goes back to -1,
    // which shows the whole text, instead of staying at 5.
    EXPECT_EQ(text.maxVisibleCharacters(), -1);
    EXPECT_FALSE(typing.isTyping());
}

TEST_F(TextTest, TypingGoesOnWithoutItsEffectObjectAndStopsWithTheField) {
    auto& text = root->AddChild(std::make_unique<TextField>());
    text.SetText("abc");
    {
        TypingEffect typing(text);
        typing.Start();
        typing.PrintAll(0.1f);
    }
    app.StepFrames(3);
    EXPECT_EQ(text.maxVisibleCharacters(), 1);
    text.Dispose();
    // Nothing is checked after these steps: the test passes if the timer no longer touches the
    // disposed field. The reference must not be used from here on.
    app.StepFrames(10);
}

TEST_F(TextTest, RichTextStylesItsSpans) {
    auto& rich = root->AddChild(std::make_unique<RichTextField>());
    rich.SetColor(Color::Black());
    // Splits into seven spans: "Big", " and ", "red ", "slanted", "huge", a single space and
    // "[unknown]". Nested tags add to the outer style, so "slanted" is both red and italic. The
    // newline becomes a flag on the span before it, and an unknown tag stays as plain text.
    rich.SetText("[b]Big[/b] and [color=#ff0000]red [i]slanted[/i][/color]\n[size=40]huge[/size] [unknown]");
    EXPECT_EQ(rich.PlainText(), "Big and red slanted\nhuge [unknown]");
    const auto spans = rich.Spans();
    ASSERT_EQ(spans.size(), 7u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[2].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(spans[3].italic);
    EXPECT_EQ(spans[3].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(spans[3].lineBreak);
    EXPECT_FLOAT_EQ(spans[4].size, 40);
    EXPECT_EQ(spans[6].text, "[unknown]");
    EXPECT_GT(rich.height(), app.Renderer().Text().Measure("huge", 40).y);
}

TEST_F(TextTest, AnInputTakesTypedTextWhileFocused) {
    auto& input = root->AddChild(std::make_unique<TextInput>());
    input.SetAutoSize(AutoSize::None);
    input.SetSize(300, 40);
    input.SetMaxLength(5);
    input.SetPromptText("Your name");
    int changes = 0;
    input.onChanged.Set([&] { ++changes; });
    EXPECT_GT(input.textWidth(), 0);  // the prompt shows while it is empty

    app.Input().InjectText("ignored");
    app.StepFrames(1);
    EXPECT_EQ(input.text(), "");
    app.Tap({10, 10});
    EXPECT_TRUE(input.focused());
    // Nine letters arrive against a limit of five, so the tail is cut off. The whole insertion
    // raises onChanged once, and the backspace raises it a second time, which gives the two
    // changes counted below.
    app.Input().InjectText("Annabelle");
    app.StepFrames(1);
    EXPECT_EQ(input.text(), "Annab");
    app.Input().InjectKeyDown(engine::input::KeyCode::Backspace);
    app.StepFrames(1);
    EXPECT_EQ(input.text(), "Anna");
    EXPECT_EQ(changes, 2);

    app.Tap({900, 900});
    EXPECT_FALSE(input.focused());
    app.Input().InjectText("x");
    app.StepFrames(1);
    EXPECT_EQ(input.text(), "Anna");
}

TEST_F(TextTest, APasswordShowsStars) {
    auto& input = root->AddChild(std::make_unique<TextInput>());
    input.SetPassword(true);
    // Six characters in seven bytes must show as six stars, one per character. Type feeds the
    // field directly, so no focus is needed.
    input.Type("sécret");
    auto& plain = root->AddChild(std::make_unique<TextField>());
    plain.SetText("******");
    EXPECT_FLOAT_EQ(input.textWidth(), plain.textWidth());
}

}  // namespace
