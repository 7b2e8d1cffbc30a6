/*
 * Checks arithmetic, comparison and short display of whole numbers held as decimal text, and the
 * search for an e-mail address within a text. Fixed tables cover the edge cases, while random
 * inputs are compared with native integers or with a simple reference matcher. The random
 * generators have fixed seeds, so a failure repeats on the next run. Numbers far beyond 64 bits
 * appear throughout, because the text form must not depend on any native type.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/StringExtensions.h"

namespace {

using SE = StringExtensions;

// The size is 5 + 26 * 26 = 681: five short entries, then all pairs of letters. A pair sits at 5 +
// 26 * first + second, counting letters from 0, so AZ is 5 + 25 = 30, BA is 31 and ZZ is 5 + 650 +
// 25 = 680.
TEST(StringExtensionsUnits, TableRunsFromEmptyThroughKmgtToTwoLetters) {
    ASSERT_EQ(SE::units.size(), 681u);
    EXPECT_EQ(SE::units[0], "");
    EXPECT_EQ(SE::units[1], "K");
    EXPECT_EQ(SE::units[2], "M");
    EXPECT_EQ(SE::units[3], "G");
    EXPECT_EQ(SE::units[4], "T");
    EXPECT_EQ(SE::units[5], "AA");
    EXPECT_EQ(SE::units[6], "AB");
    EXPECT_EQ(SE::units[30], "AZ");
    EXPECT_EQ(SE::units[31], "BA");
    EXPECT_EQ(SE::units[680], "ZZ");
    // Every two-letter entry follows the previous one in alphabetical order.
    for (std::size_t i = 6; i < SE::units.size(); ++i) EXPECT_LT(SE::units[i - 1], SE::units[i]) << i;
}

// Both flags false means that the two numbers are equal.
struct Comparison {
    const char* a;
    const char* b;
    bool greater;
    bool less;
};

// A plain text comparison would put 99 above 100, so the length has to decide first and the digits
// only between equal lengths. The last pair has 22 and 21 digits, too many for a 64-bit integer.
TEST(StringExtensionsCompare, LengthFirstThenDigits) {
    const Comparison cases[] = {
        {"100", "99", true, false},
        {"99", "100", false, true},
        {"123", "124", false, true},
        {"124", "123", true, false},
        {"5", "5", false, false},
        {"0", "0", false, false},
        {"1000000000000000000000", "999999999999999999999", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(SE::Greater(c.a, c.b), c.greater);
        EXPECT_EQ(SE::Less(c.a, c.b), c.less);
        // The two inclusive comparisons are derived from the strict ones, so for equal numbers
        // both must be true.
        EXPECT_EQ(SE::GreaterOrEqual(c.a, c.b), !c.less);
        EXPECT_EQ(SE::LessOrEqual(c.a, c.b), !c.greater);
    }
}

struct Arithmetic {
    const char* a;
    const char* b;
    const char* expected;
};

// The sums let a carry lengthen the number, as in 999 + 1. The differences drop leading zeros, as
// in 1000 - 1 = 999, and stop at 0 when the second number is larger. A product with zero is a
// single 0, not a row of them.
TEST(StringExtensionsArithmetic, EdgeCases) {
    const Arithmetic sums[] = {{"999", "1", "1000"}, {"0", "0", "0"}, {"1", "99999", "100000"}};
    for (const auto& c : sums) EXPECT_EQ(SE::Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
    const Arithmetic differences[] = {
        {"1000", "1", "999"}, {"5", "5", "0"}, {"5", "7", "0"}, {"100000", "99999", "1"}, {"10", "0", "10"}};
    for (const auto& c : differences) EXPECT_EQ(SE::Sub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    const Arithmetic products[] = {{"12", "34", "408"}, {"123", "0", "0"}, {"0", "0", "0"}, {"99", "99", "9801"}};
    for (const auto& c : products) EXPECT_EQ(SE::Mul(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(StringExtensionsArithmetic, AgreesWithNativeIntegersOnRandomNumbers) {
    std::mt19937_64 generator(7);
    for (int i = 0; i < 2000; ++i) {
        // Spread over all lengths, not only 19-digit numbers.
        const std::uint64_t a = generator() >> (generator() % 64);
        const std::uint64_t b = generator() >> (generator() % 64);
        // Halving keeps both numbers below 2^63, so their native sum can't overflow and is fit to
        // serve as the expected value.
        const auto ta = std::to_string(a / 2), tb = std::to_string(b / 2);
        SCOPED_TRACE(ta + ", " + tb);
        EXPECT_EQ(SE::Add(ta, tb), std::to_string(a / 2 + b / 2));
        EXPECT_EQ(SE::Sub(ta, tb), a / 2 > b / 2 ? std::to_string(a / 2 - b / 2) : "0");
        // The upper 32 bits alone are multiplied, since the product of two numbers below 2^32
        // always fits into 64 bits.
        const std::uint64_t small = a >> 32, other = b >> 32;
        EXPECT_EQ(SE::Mul(std::to_string(small), std::to_string(other)), std::to_string(small * other));
        EXPECT_EQ(SE::Greater(ta, tb), a / 2 > b / 2);
    }
}

TEST(StringExtensionsDiv, ApproximatesFromTheDivisorsLeadingDigits) {
    struct Case {
        const char* a;
        const char* b;
        const char* minValue;
        const char* expected;
    };
    const Case cases[] = {
        {"5000", "3", "0", "1666"},
        {"9999", "3", "0", "3332"},  // one short of the exact quotient
        {"2", "3", "0", "0"},
        {"2", "3", "min", "min"},
        {"777", "777", "0", "1"},
        {"100000000", "10000", "0", "10000"},
        {"123456789", "12345678", "0", "10"},  // divisor taken as 1234 followed by zeros
        {"66671", "66670", "0", "0"},          // the scaled product keeps no digit
    };
    for (const auto& c : cases) EXPECT_EQ(SE::Div(c.a, c.b, c.minValue), c.expected) << c.a << " / " << c.b;
}

// The third argument is no fallback for a zero divisor; the call throws.
TEST(StringExtensionsDiv, ByZeroIsRefused) { EXPECT_THROW(SE::Div("5", "0", "0"), std::invalid_argument); }

// The factor counts to four decimals, the fraction of the product is cut, and the result never
// falls below 1: 5 * 0.1 is 0.5 and becomes 1, and even a factor of 0 gives 1.
TEST(StringExtensionsMulFloat, FourDecimalsAndAtLeastOne) {
    EXPECT_EQ(SE::Mul("5", 0.1f), "1");
    EXPECT_EQ(SE::Mul("50000", 0.5f), "25000");
    EXPECT_EQ(SE::Mul("10000", 1.0f), "10000");
    EXPECT_EQ(SE::Mul("3", 0.0f), "1");
    // trunc(0.29f * 10000) in float is 2900, not 2899.
    EXPECT_EQ(SE::Mul("10000", 0.29f), "2900");
    // All 30 digits are exact, so the long number itself never passes through a float; only the
    // factor does.
    EXPECT_EQ(SE::Mul("123456789012345678901234567890", 2.5f), "308641972530864197253086419725");
}

// NaN needs attention because every ordering comparison with it is false, so a test for a negative
// or too large factor alone would let it through.
TEST(StringExtensionsMulFloat, RefusesNegativeNanAndTooLarge) {
    const float refused[] = {-0.5f, std::numeric_limits<float>::quiet_NaN(), 1e30f,
                             std::numeric_limits<float>::infinity()};
    for (float factor : refused) EXPECT_THROW(SE::Mul("5", factor), std::invalid_argument) << factor;
}

// Each unit stands for three digits, and the decimals are cut, not rounded: 123456 becomes
// 123.45K. With 2043 digits, 680 steps remove 2040 and leave three in front of ZZ, the last unit.
// A longer number keeps ZZ and grows in front: 2050 digits leave ten.
TEST(StringExtensionsUnitString, StepsOfThreeDigits) {
    struct Case {
        std::string number;
        std::string expected;
    };
    const Case cases[] = {
        {"0", "0"},
        {"123", "123"},
        {"1234", "1.23K"},
        {"123456", "123.45K"},
        {"1234567", "1.23M"},
        {"123456789", "123.45M"},
        {"1234567890123", "1.23T"},
        {"1234567890123456", "1.23AA"},
        {"12345678901234567", "12.34AA"},
        {"1" + std::string(2042, '0'), "100.00ZZ"},  // 2043 digits: the last step
        {"1" + std::string(2049, '0'), "1000000000.00ZZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::ToUnitString(c.number), c.expected) << c.number.size() << " digits";
}

// Covers a leading zero, a missing number, a sign, a letter, a space and a decimal point. Several
// operations are tried, with the bad text in the second place as well, because each must check its
// input by itself.
TEST(StringExtensionsValidation, NonNumberTextsThrowNamingTheText) {
    const char* bad[] = {"01", "", "-1", "1a", " 1", "1.5"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Written as try and catch because the message is examined too: it has to contain the
        // offending text in single quotes.
        try {
            SE::Add(text, "2");
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'" + std::string(text) + "'"), std::string::npos) << error.what();
        }
        EXPECT_THROW(SE::Greater("2", text), std::invalid_argument);
        EXPECT_THROW(SE::ToUnitString(text), std::invalid_argument);
        EXPECT_THROW(SE::Div(text, "2", "0"), std::invalid_argument);
    }
}

TEST(StringExtensionsEmail, Cases) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"write to jo.smith-x@mail.example.com today", true},
        {"a@b.cd", true},
        {"a@b.c", false},
        {"a@b.cd.e", true},
        {"no at sign here.com", false},
        {"@b.cd", false},
        {"a@.cd", false},
        {"a@b..cd", false},
        {"a@b-c.d-e.fg", true},
        {"a@b.-x", false},
        {"x y@z.org", true},
        {"a@@b.cd", false},
        {"a@b@c.de", true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::IsEmail(c.text), c.expected) << c.text;
}

// A plain backtracking search for ([a-zA-Z0-9_.-])+@(([a-zA-Z0-9-])+\.)+([a-zA-Z0-9]{2,5})+ anywhere in
// a text, piece by piece as the pattern reads; slow, but fine for short texts.
class EmailPattern {
public:
    // Tries every start position and stops at the first success. An empty text has no start
    // position and so gives false.
    static bool Search(const std::string& s) {
        for (std::size_t start = 0; start < s.size(); ++start)
            if (Local(s, start)) return true;
        return false;
    }

private:
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    static bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
    static bool LocalChar(char c) { return Alnum(c) || c == '_' || c == '.' || c == '-'; }
    static bool LabelChar(char c) { return Alnum(c) || c == '-'; }

    // Here j is the place tried for the @ sign. The loop condition looks at the character before
    // it, so at least one valid character always precedes the sign.
    static bool Local(const std::string& s, std::size_t i) {
        for (std::size_t j = i + 1; j < s.size() && LocalChar(s[j - 1]); ++j)
            if (s[j] == '@' && Labels(s, j + 1, 0)) return true;
        return false;
    }
    static bool Labels(const std::string& s, std::size_t k, int count) {
        if (count > 0 && Tail(s, k)) return true;
        for (std::size_t m = k + 1; m < s.size() && LabelChar(s[m - 1]); ++m)
            if (s[m] == '.' && Labels(s, m + 1, count + 1)) return true;
        return false;
    }
    // One group of 2 to 5 is a match; further groups would only lengthen it.
    static bool Tail(const std::string& s, std::size_t k) {
        // The length is checked first, so that neither index runs past the end of the text.
        return k + 2 <= s.size() && Alnum(s[k]) && Alnum(s[k + 1]);
    }
};

// Each text joins 0 to 7 fragments. The fragments include half-finished pieces such as @x and 1.c,
// so many texts come close to an address without being one.
TEST(StringExtensionsEmail, MatchesTheSameTextsAsTheRegularExpression) {
    // Fragments rather than single characters, so that a fair share of the texts are addresses.
    const std::vector<std::string> fragments = {"a", "b1", ".", "-", "_", "@", " ", "ab.", "@x", "1.c"};
    std::mt19937 generator(11);
    int matches = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        for (int n = static_cast<int>(generator() % 8); n > 0; --n) text += fragments[generator() % fragments.size()];
        const bool expected = EmailPattern::Search(text);
        matches += expected;
        EXPECT_EQ(SE::IsEmail(text), expected) << '"' << text << '"';
    }
    // Enough texts of each answer for the comparison to mean something.
    EXPECT_GT(matches, 500);
    EXPECT_LT(matches, 48000);
}

// No time is measured; the point is that the test finishes at all. Each long text fails only at
// its very end, and adding cd to the last one completes an address.
TEST(StringExtensionsEmail, LongTextsStayLinear) {
    // The backtracking pattern takes exponential time on such texts.
    std::string text(10000, 'a');
    EXPECT_FALSE(SE::IsEmail(text));
    text = "a@" + std::string(9990, 'b') + ".";
    EXPECT_FALSE(SE::IsEmail(text));
    std::string dots;
    for (int i = 0; i < 2500; ++i) dots += "a@b.";
    EXPECT_FALSE(SE::IsEmail(dots));
    EXPECT_TRUE(SE::IsEmail(dots + "cd"));
}

}  // namespace
