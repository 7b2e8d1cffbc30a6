/*
 * Checks how marked-up text is split into styled spans and how colour names and hex codes are
 * read. Each table row gives a markup string and the spans expected from it, written in the short
 * text form that Describe produces, so a failure prints readable differences. Much of the table
 * covers malformed markup, which has to come through as literal text.
 */
#include "engine/ugui/RichText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ugui_test {
namespace {

using engine::core::Color;
using engine::ugui::RichText;

// A span as "<text>|<b><i><size>|<colour or ->", for tables.
std::string Describe(const RichText::Span& span) {
    // A bold and italic "c" at size 20 without a colour becomes "c|bi20|-". The size is cut to a
    // whole number.
    std::string out = span.text + "|" + (span.style.bold ? "b" : "") + (span.style.italic ? "i" : "") +
                      std::to_string(static_cast<int>(span.style.size)) + "|";
    if (!span.style.colored) return out + "-";
    // Adding 0.5 rounds to the nearest step, so that hex 80, stored as 128 / 255, is written as
    // 128 again and not as 127 after a small float error.
    const auto channel = [](float value) { return std::to_string(static_cast<int>(value * 255 + 0.5f)); };
    return out + channel(span.style.color.r) + "," + channel(span.style.color.g) + "," + channel(span.style.color.b) +
           "," + channel(span.style.color.a);
}

struct MarkupCase {
    std::string name;
    std::string text;
    std::vector<std::string> spans;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.name; }
};

class RichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextTest, ParsesIntoStyledSpans) {
    RichText::Style base;
    // Spans without a size tag keep this size, hence the 20 in most of the expected strings.
    base.size = 20;
    std::vector<std::string> described;
    for (const auto& span : RichText::Parse(GetParam().text, base)) described.push_back(Describe(span));
    EXPECT_EQ(described, GetParam().spans);
}

// A closing tag counts only when it matches the innermost open one: in "<b><i>x</b>" the italic
// tag is still open, so "</b>" stays in the text and the span is "x</b>" in both styles. Rejected
// tags join the text around them, which is why "<u>x</u>" yields one span and not three. Empty
// input yields no span at all.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(MarkupCase{"Plain", "plain text", {"plain text|20|-"}}, MarkupCase{"Empty", "", {}},
                      MarkupCase{
                          "BoldAndItalicNest", "a<b>b<i>c</i></b>d", {"a|20|-", "b|b20|-", "c|bi20|-", "d|20|-"}},
                      MarkupCase{"HexColour", "<color=#FF8000>x</color>", {"x|20|255,128,0,255"}},
                      MarkupCase{"HexColourWithAlpha", "<color=#00FF0080>x</color>", {"x|20|0,255,0,128"}},
                      MarkupCase{"NamedColour", "<color=red>x</color>y", {"x|20|255,0,0,255", "y|20|-"}},
                      MarkupCase{"Size", "<size=48>big</size>", {"big|48|-"}},
                      MarkupCase{"TagLeftOpenLastsToTheEnd", "<b>bold", {"bold|b20|-"}},
                      MarkupCase{"UnknownTagIsText", "<u>x</u>", {"<u>x</u>|20|-"}},
                      MarkupCase{"BadColourIsText", "<color=#GG0000>x</color>", {"<color=#GG0000>x</color>|20|-"}},
                      MarkupCase{"BadSizeIsText", "<size=big>x", {"<size=big>x|20|-"}},
                      MarkupCase{"ClosingWithoutOpeningIsText", "x</b>", {"x</b>|20|-"}},
                      MarkupCase{"UnclosedBracketIsText", "a <b c", {"a <b c|20|-"}},
                      MarkupCase{"LessThanSignIsText", "1 < 2 <b>3</b>", {"1 < 2 |20|-", "3|b20|-"}},
                      MarkupCase{"CrossedClosingIsText", "<b><i>x</b>", {"x</b>|bi20|-"}}),
    [](const auto& info) { return info.param.name; });

TEST(RichTextColor, ParsesHexAndNamesAndRefusesTheRest) {
    Color color;
    EXPECT_TRUE(RichText::ParseColor("#0000FF", color));
    EXPECT_EQ(color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(RichText::ParseColor("white", color));
    EXPECT_EQ(color, Color::White());
    // Five and seven digits are refused because a code has six or eight. "#+12345" has the right
    // length but holds a sign, which a general number parser could accept.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#12345G", "purplish", "#+12345"}) {
        EXPECT_FALSE(RichText::ParseColor(bad, color)) << bad;
    }
}

}  // namespace
}  // namespace ugui_test
