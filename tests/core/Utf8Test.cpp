/*
 * Checks that counting, taking a prefix and dropping the last character treat UTF-8 text as whole
 * characters, not bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using engine::core::Utf8;

TEST(Utf8, CountsAndCutsWholeCharacters) {
    const struct {
        const char* text;
        std::size_t count;
        std::size_t prefix;
        const char* expectedPrefix;
        const char* withoutLast;
    } cases[] = {
        {"", 0, 3, "", ""},
        {"abc", 3, 2, "ab", "ab"},
        {"héllo", 5, 2, "hé", "héll"},
        {"方块图标", 4, 1, "方", "方块图"},
        {"a😀b", 3, 2, "a😀", "a😀"},
        {"\x80" "a", 2, 1, "\x80", "\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Count(c.text), c.count) << c.text;
        // A stray byte such as \x80 counts as one character, so a prefix of 1 returns just that
        // byte.
        EXPECT_EQ(Utf8::Prefix(c.text, c.prefix), c.expectedPrefix) << c.text;
        EXPECT_EQ(Utf8::DropLast(c.text), c.withoutLast) << c.text;
    }
}

TEST(Utf8, AnOverlongPrefixOfATruncatedCharacterStopsAtTheEnd) {
    EXPECT_EQ(Utf8::Prefix("a\xE6\x96", 5), "a\xE6\x96");
}
