/*
 * Checks that dates are written and read by pattern, with the two directions agreeing. Most tests
 * run a table of patterns through Format or Parse; Parse returns an optional, and an empty one
 * means the text was refused. The round-trip test feeds Format's output back to Parse with the
 * same pattern.
 */
#include "engine/core/DateFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/core/DateTimePrinter.h"

namespace {

using engine::core::DateFormat;
using engine::core::DateTime;

// Month, day, minute and second have one digit and the milliseconds two, so lost zero padding
// would show.
const DateTime march5{2024, 3, 5, 14, 7, 9, 42};

TEST(DateFormat, GamePatterns) {
    EXPECT_EQ(DateFormat::Format(march5, DateFormat::LogStamp), "2024-03-05 14:07:09 042");
    EXPECT_EQ(DateFormat::Format(march5, "HH:mm:ss"), "14:07:09");
    EXPECT_EQ(DateFormat::Format(march5, DateFormat::General), "03/05/2024 14:07:09");
    EXPECT_EQ(DateFormat::Format(DateTime{}, DateFormat::General), "01/01/0001 00:00:00");
}

// The f fields are decimals of a second cut off, not rounded: 7 ms is .007, so f gives 0, ff 00
// and fff 007. A three-digit year shows that yyyy pads while yy keeps the last two digits.
// Unsupported runs such as MMM are written as they stand.
TEST(DateFormat, Fields) {
    const DateTime early{987, 11, 23, 4, 5, 6, 7};
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy", "0987"},
        {"yyyyy", "00987"},
        {"yyy", "987"},
        {"yy", "87"},
        {"y", "87"},
        {"M/d H:m:s", "11/23 4:5:6"},
        {"MM-dd HH-mm-ss", "11-23 04-05-06"},
        {"HHH", "04"},
        {"f", "0"},
        {"ff", "00"},
        {"fff", "007"},
        {"fffffff", "0070000"},
        {"'yyyy' \"MM\" \\d", "yyyy MM d"},
        {"MMM dddd", "MMM dddd"},
        {"T:", "T:"},
        {"'unclosed", "unclosed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DateFormat::Format(early, c.pattern), c.expected);
    }
}

TEST(DateFormat, ParseReadsWhatFormatWrites) {
    // The second pattern has no separators, so Parse must split the digits by field width alone.
    for (auto pattern : {DateFormat::LogStamp, std::string_view("yyyyMMddHHmmssfff")}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(DateFormat::Parse(DateFormat::Format(march5, pattern), pattern), march5);
    }
    DateTime withoutMillis = march5;
    // General has no millisecond field, so that part can't survive the round trip.
    withoutMillis.millisecond = 0;
    EXPECT_EQ(DateFormat::Parse(DateFormat::Format(march5, DateFormat::General), DateFormat::General), withoutMillis);
}

// Fields not in the pattern fall back to 1 January of year 1, midnight. MM takes a single digit,
// but yyyy needs four and fff three. Two-digit years split between 29, read as 2029, and 30, read
// as 1930. Leftover text and impossible dates are refused.
TEST(DateFormat, ParseCases) {
    const struct {
        const char* text;
        const char* pattern;
        std::optional<DateTime> expected;
    } cases[] = {
        {"3/5/2024 4:07:09", "MM/dd/yyyy HH:mm:ss", DateTime{2024, 3, 5, 4, 7, 9, 0}},
        {"14:07", "HH:mm", DateTime{1, 1, 1, 14, 7, 0, 0}},
        {"29", "yy", DateTime{2029, 1, 1}},
        {"30", "yy", DateTime{1930, 1, 1}},
        {"2024-03-05 1", "yyyy-MM-dd f", DateTime{2024, 3, 5, 0, 0, 0, 100}},
        {"02/29/2024 00:00:00", "MM/dd/yyyy HH:mm:ss", DateTime{2024, 2, 29}},
        {"02/29/2023 00:00:00", "MM/dd/yyyy HH:mm:ss", std::nullopt},
        {"13/01/2024 00:00:00", "MM/dd/yyyy HH:mm:ss", std::nullopt},
        {"01/01/2024 24:00:00", "MM/dd/yyyy HH:mm:ss", std::nullopt},
        {"01/01/24 00:00:00", "MM/dd/yyyy HH:mm:ss", std::nullopt},
        {"01-01-2024", "MM/dd/yyyy", std::nullopt},
        {"01/01/2024 extra", "MM/dd/yyyy", std::nullopt},
        {"2024-03-05 14:07:09 42", DateFormat::LogStamp.data(), std::nullopt},
        {"", "yyyy", std::nullopt},
        {"not a date", DateFormat::General.data(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(DateFormat::Parse(c.text, c.pattern), c.expected);
    }
}

}  // namespace
