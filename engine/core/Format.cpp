#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine::core {

namespace {

// Caps a format's digit count, so a number from data cannot ask for a huge text.
constexpr int MaxPrecision = 99;

std::string Digits(std::uint64_t magnitude) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    return std::string(buffer.data(), result.ptr);
}

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

bool HasNonZeroDigit(std::string_view text) { return text.find_first_of("123456789") != std::string_view::npos; }

std::string WithSign(bool negative, std::string text) {
    return negative && HasNonZeroDigit(text) ? "-" + text : text;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

// Shortest round-trip digits, laid out the way the game's texts expect numbers: plain up to the
// larger of the digit count and 15 (7 for floats) integer places and down to 0.0001, else in
// exponent form with at least two exponent digits.
std::string Shortest(double value, bool isFloat) {
    if (auto text = NonFinite(value)) return *text;
    if (value == 0) return "0";

    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const auto result = isFloat ? std::to_chars(first, last, static_cast<float>(value), std::chars_format::scientific)
                                : std::to_chars(first, last, value, std::chars_format::scientific);
    const std::string_view scientific(first, static_cast<std::size_t>(result.ptr - first));

    const bool negative = scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(ePos + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    const int count = static_cast<int>(digits.size());
    const int pointPos = exponent + 1;  // digits before the decimal point
    const int maxDigits = std::max(count, isFloat ? 7 : 15);
    std::string text;
    if (pointPos > maxDigits || pointPos < -3) {
        text = digits.substr(0, 1);
        if (count > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const std::string exponentDigits = Digits(static_cast<std::uint64_t>(std::abs(exponent)));
        if (exponentDigits.size() < 2) text += '0';
        text += exponentDigits;
    } else if (pointPos <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else if (pointPos >= count) {
        text = digits + std::string(static_cast<std::size_t>(pointPos - count), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(pointPos)) + "." +
               digits.substr(static_cast<std::size_t>(pointPos));
    }
    return negative ? "-" + text : text;
}

// Adds one unit in the last place of a decimal text of digits and at most one point.
void IncrementLastDigit(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

// The exact binary value rounded to `precision` decimals, a tie away from zero. The standard
// conversion rounds ties to even, so an exact tie is rounded here by hand. A finite double m * 2^e
// with m odd and e < 0 has exactly -e decimals, the last one a 5: it is a tie exactly when
// -e is one more than the precision.
std::string Fixed(double value, int precision) {
    if (auto text = NonFinite(value)) return *text;
    const double magnitude = std::fabs(value);

    bool tie = false;
    if (magnitude != 0) {
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
        tie = lowestBit == -(precision + 1);
    }

    std::array<char, 512> buffer{};
    char* const first = buffer.data();
    const auto result = std::to_chars(first, first + buffer.size(), magnitude, std::chars_format::fixed,
                                      tie ? precision + 1 : precision);
    std::string text(first, result.ptr);
    if (tie) {
        text.pop_back();
        if (text.back() == '.') text.pop_back();
        IncrementLastDigit(text);
    }
    return WithSign(std::signbit(value), text);
}

struct Spec {
    char letter = 0;  // 'd' or 'f', lower case
    std::optional<int> precision;
};

std::optional<Spec> ParseSpec(std::string_view spec) {
    if (spec.empty()) return Spec{};
    const char letter = static_cast<char>(spec.front() | 0x20);
    if (letter != 'd' && letter != 'f') return std::nullopt;
    Spec parsed{letter, std::nullopt};
    const std::string_view digits = spec.substr(1);
    if (digits.empty()) return parsed;
    if (digits.size() > 2) return std::nullopt;
    int precision = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        precision = precision * 10 + (c - '0');
    }
    if (precision > MaxPrecision) return std::nullopt;
    parsed.precision = precision;
    return parsed;
}

std::optional<std::string> FormatWhole(bool negative, std::uint64_t magnitude, const Spec& spec) {
    std::string digits = Digits(magnitude);
    if (spec.letter == 'd') {
        const auto width = static_cast<std::size_t>(spec.precision.value_or(0));
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    } else if (spec.letter == 'f') {
        const int decimals = spec.precision.value_or(2);
        if (decimals > 0) {
            digits += '.';
            digits.append(static_cast<std::size_t>(decimals), '0');
        }
    }
    return WithSign(negative, digits);
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view specText) {
    switch (arg.GetKind()) {
    case FormatArg::Kind::Text:
        return arg.Text();
    case FormatArg::Kind::Bool:
        return arg.Boolean() ? "True" : "False";
    default:
        break;
    }
    const auto spec = ParseSpec(specText);
    if (!spec) return std::nullopt;
    switch (arg.GetKind()) {
    case FormatArg::Kind::Signed:
        return FormatWhole(arg.Signed() < 0, Magnitude(arg.Signed()), *spec);
    case FormatArg::Kind::Unsigned:
        return FormatWhole(false, arg.Unsigned(), *spec);
    default:
        break;
    }
    const bool isFloat = arg.GetKind() == FormatArg::Kind::Float;
    if (spec->letter == 'd') return std::nullopt;
    if (spec->letter == 'f') return Fixed(arg.Floating(), spec->precision.value_or(2));
    return Shortest(arg.Floating(), isFloat);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{index}" or "{index:spec}" starting at the opening brace; gives the inserted text and
// moves `next` past the closing brace, or gives nothing when the placeholder does not apply.
std::optional<std::string> Placeholder(std::string_view format, std::size_t open, std::span<const FormatArg> args,
                                       std::size_t& next) {
    std::size_t i = open + 1;
    std::size_t index = 0;
    const std::size_t digitsStart = i;
    while (i < format.size() && IsDigit(format[i])) {
        if (i - digitsStart >= 9) return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(format[i] - '0');
        ++i;
    }
    if (i == digitsStart || i >= format.size()) return std::nullopt;

    std::string_view spec;
    if (format[i] == ':') {
        const std::size_t specStart = ++i;
        while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
        if (i >= format.size() || format[i] != '}') return std::nullopt;
        spec = format.substr(specStart, i - specStart);
    }
    if (format[i] != '}' || index >= args.size()) return std::nullopt;

    auto text = FormatValue(args[index], spec);
    if (text) next = i + 1;
    return text;
}

}  // namespace

std::string Format::Compose(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            std::size_t next = 0;
            if (auto text = Placeholder(format, i, args, next)) {
                out += *text;
                i = next;
                continue;
            }
        }
        out += c;
        i += (c == '{' || c == '}') && doubled ? 2 : 1;
    }
    return out;
}

std::string Format::Text(const FormatArg& arg) { return FormatValue(arg, {}).value_or(std::string()); }

}  // namespace engine::core
