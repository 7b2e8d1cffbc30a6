/*
 * Checks text composition with numbered placeholders, which may carry a format such as d2 or f1.
 * Most tests hand a table to ExpectAll, which runs the list form of Compose on each row; the
 * variadic form and Text are compared at the end. Nothing here is expected to throw: a placeholder
 * that can't be applied comes out as it was written.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::core::Format;
using engine::core::FormatArg;

// The arguments are FormatArg values converted from the plain values in the tables, so a row also
// tests the conversion of its types.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // Names the failing row, since the check itself sits in this shared loop.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format::Compose(c.format, c.args), c.expected);
    }
}

// Doubled braces stand for one brace, so {{{0}}} with 5 reads as a brace, the placeholder and a
// brace: {5}. Arguments may be used in any order and more than once.
TEST(Format, PlaceholdersAndBraces) {
    ExpectAll({
        {"", {}, ""},
        {"plain", {}, "plain"},
        {"{0}", {7}, "7"},
        {"{1}-{0}", {"a", "b"}, "b-a"},
        {"{0}{0}", {3}, "33"},
        {"{0}d{1}h", {1, 0}, "1d0h"},
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"x is: {0},y is: {1}", {1.5f, -2}, "x is: 1.5,y is: -2"},
        {"{0}{3}:{3}{1}{3}:{3}{2}", {1, "02", "03", " "}, "1 : 02 : 03"},
        {"{0:}", {4}, "4"},
        {"{00}", {4}, "4"},
    });
}

// What does not apply is written through as it stands and never reads past the arguments.
TEST(Format, MalformedOrUnmatchedPlaceholdersAreWrittenThrough) {
    // In {0{1} the unclosed {0 is written as text and reading goes on at the next brace, so {1}
    // still becomes 2. The very long index must not wrap round to a valid one. d2 fits whole
    // numbers and leaves 1.5 unformatted.
    ExpectAll({
        {"{", {1}, "{"},
        {"}", {1}, "}"},
        {"{0", {1}, "{0"},
        {"{x}", {1}, "{x}"},
        {"{}", {1}, "{}"},
        {"{-1}", {1}, "{-1}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{1}", {1}, "{1}"},
        {"{0}", {}, "{0}"},
        {"{999999999999}", {1}, "{999999999999}"},
        {"{0:d2", {1}, "{0:d2"},
        {"{0{1}", {1, 2}, "{02"},
        {"{0:x2}", {1}, "{0:x2}"},
        {"{0:d2x}", {1}, "{0:d2x}"},
        {"{0:f100}", {1.0}, "{0:f100}"},
        {"{0:d2}", {1.5}, "{0:d2}"},
        {"tail {", {}, "tail {"},
    });
}

TEST(Format, WholeNumbers) {
    // The two ends of the 64-bit range: the smallest value can't be negated in its own type, and
    // the largest doesn't fit a signed one.
    constexpr auto min64 = std::numeric_limits<std::int64_t>::min();
    constexpr auto max64 = std::numeric_limits<std::uint64_t>::max();
    // The number after d is a minimum count of digits without the sign, so -5 becomes -05 and 123
    // stays whole. A bare f means two decimals.
    ExpectAll({
        {"{0}", {-42}, "-42"},
        {"{0}", {min64}, "-9223372036854775808"},
        {"{0}", {max64}, "18446744073709551615"},
        {"{0:d2}", {5}, "05"},
        {"{0:d2}", {-5}, "-05"},
        {"{0:D2}", {123}, "123"},
        {"{0:d5}", {12}, "00012"},
        {"{0:d}", {12}, "12"},
        {"{0:d2}", {0}, "00"},
        {"{0:d3}", {min64}, "-9223372036854775808"},
        {"{0:d2}:{1:d2}:{2:d2}", {25, 1, 1}, "25:01:01"},
        {"{0:f0}", {7}, "7"},
        {"{0:f2}", {-7}, "-7.00"},
        {"{0:f}", {std::uint64_t{3}}, "3.00"},
    });
}

TEST(Format, FixedDecimalsRoundHalfAwayFromZero) {
    // Rounding works on the stored value: 0.125 is exact and goes up to 0.13. Rounding half to
    // even would turn 2.5 into 2, not 3. A negative value that rounds to zero loses its sign.
    ExpectAll({
        {"{0:f0}", {0.5}, "1"},
        {"{0:f0}", {1.5}, "2"},
        {"{0:f0}", {2.5}, "3"},
        {"{0:f0}", {-2.5}, "-3"},
        {"{0:f0}", {2.5f}, "3"},
        {"{0:f0}", {2.4999}, "2"},
        {"{0:f0}", {99.5}, "100"},
        {"{0:f0}", {1234.0f}, "1234"},
        {"{0:f2}", {0.125}, "0.13"},
        {"{0:f2}", {1.005}, "1.00"},  // 1.005 is stored a little below it
        {"{0:f2}", {3.14159}, "3.14"},
        {"{0:F1}", {9.96}, "10.0"},
        {"{0:f}", {2.0}, "2.00"},
        {"{0:f3}", {-0.0004}, "0.000"},
        {"{0:f0}", {-0.4}, "0"},
        {"{0:f0}", {1e20}, "100000000000000000000"},
        {"{0:f2}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:f2}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
    });
}

TEST(Format, FloatDefaultIsShortestRoundTrip) {
    // The fewest digits that give the same value back, judged in the argument's own type: a third
    // has 8 digits as float and 16 as double. Exponents appear at 1E-05 for small values, and for
    // large ones at 1E+15 for double and 1E+07 for float, yet 12345678.0f stays plain because its
    // digits reach the units.
    ExpectAll({
        {"{0}", {0.5}, "0.5"},
        {"{0}", {1.0}, "1"},
        {"{0}", {1.0f}, "1"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.0f / 3.0f}, "0.33333334"},
        {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {"{0}", {-60.0}, "-60"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1.5e-7f}, "1.5E-07"},
        {"{0}", {1e14}, "100000000000000"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345680.0}, "1.2345678901234568E+17"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {12345678.0f}, "12345678"},
        {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
        {"{0}", {std::numeric_limits<float>::infinity()}, "Infinity"},
    });
}

TEST(Format, TextsAndBoolsIgnoreTheirFormat) {
    const std::string owned = "owned";
    const char* none = nullptr;
    // A null pointer counts as empty text. The last row shows that inserted text isn't searched
    // for placeholders again.
    ExpectAll({
        {"{0}", {"text"}, "text"},
        {"{0:d2}", {"text"}, "text"},
        {"{0}", {owned}, "owned"},
        {"[{0}]", {none}, "[]"},
        {"{0}", {'c'}, "c"},
        {"{0}/{1}", {true, false}, "True/False"},
        {"{0:f2}", {true}, "True"},
        {"{0}", {"{1}"}, "{1}"},
    });
}

TEST(Format, VariadicAndListFormsAgree) {
    // 2.25 is stored exactly, so f1 rounds the half away from zero to 2.3.
    EXPECT_EQ(Format::Compose("{0}:{1:d2}:{2:f1}", 1, 2, 2.25), "1:02:2.3");
    EXPECT_EQ(Format::Compose("{0}{1}", std::string("a"), "b"), "ab");
    EXPECT_EQ(Format::Compose("no args {0}"), "no args {0}");
    EXPECT_EQ(Format::Compose("{0}-{1}", {3, 4}), "3-4");
    // The temporary string is gone after this line, so the argument has to hold the text itself.
    const std::vector<FormatArg> args{std::string("kept"), 5L};
    EXPECT_EQ(Format::Compose("{0} {1}", args), "kept 5");
}

TEST(Format, TextIsTheDefaultText) {
    EXPECT_EQ(Format::Text(0.25f), "0.25");
    EXPECT_EQ(Format::Text(-3), "-3");
    EXPECT_EQ(Format::Text(false), "False");
}

}  // namespace
