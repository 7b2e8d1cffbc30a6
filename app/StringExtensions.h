#pragma once

#include <array>
#include <string>
#include <string_view>

// Arithmetic on very large non-negative whole numbers kept as decimal texts ("number texts": digits
// only, most significant first, no leading zeros, zero is "0"), a short display form with a unit
// suffix, and an e-mail address test. Every operation refuses a text that is not a number text
// with std::invalid_argument naming it.
class StringExtensions {
public:
    // Digits per unit step of the display form.
    static constexpr int unitInterval = 3;
    // "", "K", "M", "G", "T", then "AA" to "ZZ".
    static const std::array<std::string, 681> units;
    // Leading digits of a divisor that Div uses.
    static constexpr int divLength = 4;

    // A longer text is the greater number; equal lengths compare digit by digit.
    static bool Greater(std::string_view param1, std::string_view param2);
    static bool Less(std::string_view param1, std::string_view param2);
    static bool GreaterOrEqual(std::string_view param1, std::string_view param2);
    static bool LessOrEqual(std::string_view param1, std::string_view param2);

    static std::string Add(std::string_view param1, std::string_view param2);
    // "0" when param1 is not greater than param2: results never go below zero.
    static std::string Sub(std::string_view param1, std::string_view param2);
    static std::string Mul(std::string_view param1, std::string_view param2);
    // param1 × param2 to four decimals of param2 (trunc(param2 × 10000) in float arithmetic), cut to
    // a whole number and at least "1". A negative, NaN or too large param2 is refused.
    static std::string Mul(std::string_view param1, float param2);
    // An approximate quotient from the first divLength digits of the divisor: it may fall short of
    // the exact one in the last places. "1" for equal texts, minValue when param1 is the smaller,
    // "0" when nothing of the scaled product is left. A divisor "0" is refused.
    static std::string Div(std::string_view param1, std::string_view param2, std::string_view minValue);

    // 1234 gives "1.23K", 123456789 "123.45M"; three digits or fewer stay as they are.
    static std::string ToUnitString(std::string_view str);

    // Whether the text contains an address somewhere: name@label.(label.)*xx with name of letters,
    // digits, '_', '.', '-', labels of letters, digits and '-', and a last part of two or more
    // letters or digits. Linear in the length of the text.
    static bool IsEmail(std::string_view email);
};
