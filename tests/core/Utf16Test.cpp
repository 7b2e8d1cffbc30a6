#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::core::Utf16;

TEST(Utf16, LengthCountsUtf16Units) {
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},              // two bytes
        {"背景", 2},           // three bytes each
        {"\xF0\x9F\x98\x80", 2},  // beyond U+FFFF: a surrogate pair
        {"a\xF0\x9F\x98\x80z", 4},
        {"\xFF", 1},              // not UTF-8: one unit a byte
        {"\xE8\x83", 2},          // cut short
        {"\xED\xA0\x80", 3},      // an encoded surrogate is not valid
        {"\xC0\xAF", 2},          // overlong
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16::Length(c.text), c.units);
    }
}

TEST(Utf16, SubstringByUnitsNeverSplitsACharacter) {
    const std::string text = "a\xF0\x9F\x98\x80" "背c";  // units: a=0, emoji=1-2, 背=3, c=4
    const struct {
        std::size_t start;
        std::size_t count;
        std::string expected;
    } cases[] = {
        {0, 1, "a"},
        {0, 3, "a\xF0\x9F\x98\x80"},
        {0, 2, "a"},  // the pair would be cut
        {2, 2, "背"},  // starts inside the pair
        {1, std::string::npos, "\xF0\x9F\x98\x80" "背c"},
        {3, 100, "背c"},
        {5, 1, ""},
        {9, 1, ""},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.count));
        EXPECT_EQ(Utf16::Substring(text, c.start, c.count), c.expected);
    }
}

}  // namespace
