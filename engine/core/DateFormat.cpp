/*
 * Writes and reads dates by walking a pattern piece by piece. One tokeniser splits the pattern
 * into fields and literals and hands each to a callback, so both directions agree on what a
 * pattern means. Formatting appends text for each piece; parsing moves a position through the
 * input and fills a DateTime, which is checked as a whole only at the end.
 */
#include "engine/core/DateFormat.h"

#include <algorithm>
#include <functional>

namespace engine::core {

namespace {

constexpr std::size_t MaxFractionDigits = 7;

// One piece of a pattern: a field (letter and run length) or literal text.
struct Token {
    // Zero marks a literal; otherwise the pattern letter, with its run in `length`.
    char field = 0;
    std::size_t length = 0;
    std::string literal;
};

// Decides whether a whole run is a field. A run that is too long is not split: "MMM" becomes
// literal text, not "MM" and "M".
bool IsField(char letter, std::size_t run) {
    switch (letter) {
    case 'y':
        return true;
    case 'M':
    case 'd':
        return run <= 2;
    case 'H':
    case 'm':
    case 's':
        return true;
    case 'f':
        return run <= MaxFractionDigits;
    default:
        return false;
    }
}

// Calls `onToken` for each piece of the pattern in order.
void Tokenise(std::string_view pattern, const std::function<void(const Token&)>& onToken) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            onToken({0, 0, std::string(pattern.substr(i + 1, end - i - 1))});
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        // A backslash that ends the pattern fails this test and is written as itself below.
        if (c == '\\' && i + 1 < pattern.size()) {
            onToken({0, 0, std::string(1, pattern[i + 1])});
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (IsField(c, run))
            onToken({c, run, {}});
        else
            onToken({0, 0, std::string(pattern.substr(i, run))});
        i += run;
    }
}

// The sign does not count towards the width: -5 at width 2 gives "-05".
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Cuts rather than rounds: 42 ms becomes "0420000", so "ff" gives "04".
std::string Fraction(int millisecond, std::size_t length) {
    std::string digits = Padded(millisecond, 3) + std::string(MaxFractionDigits - 3, '0');
    return digits.substr(0, length);
}

// The fewest and most digits a field takes when read.
std::size_t MinimumDigits(const Token& token) {
    // Years and fractions need their full run, while other fields accept one digit even when
    // doubled, so "MM" also reads "3".
    return token.field == 'f' || token.field == 'y' ? token.length : 1;
}

std::size_t MaximumDigits(const Token& token) {
    switch (token.field) {
    case 'y':
        // "y" reads one or two digits, "yyy" three or four, "yyyy" exactly four and "yyyyy"
        // exactly five.
        return token.length <= 2 ? 2 : std::max<std::size_t>(token.length, 4);
    case 'f':
        return token.length;
    default:
        return 2;
    }
}

// Scales the digits read to thousandths: "5" gives 500, and "1234567" is cut to 123.
int Millisecond(int fraction, std::size_t digits) {
    for (; digits > 3; --digits) fraction /= 10;
    for (; digits < 3; ++digits) fraction *= 10;
    return fraction;
}

}  // namespace

std::string DateFormat::Format(const DateTime& time, std::string_view pattern) {
    std::string out;
    Tokenise(pattern, [&](const Token& token) {
        const std::size_t width = token.length >= 2 ? 2 : 1;
        switch (token.field) {
        case 0:
            out += token.literal;
            break;
        case 'y':
            // For 2005, "y" gives "5" and "yy" gives "05".
            if (token.length <= 2)
                out += Padded(time.year % 100, token.length);
            else
                out += Padded(time.year, token.length);
            break;
        case 'M':
            out += Padded(time.month, width);
            break;
        case 'd':
            out += Padded(time.day, width);
            break;
        case 'H':
            out += Padded(time.hour, width);
            break;
        case 'm':
            out += Padded(time.minute, width);
            break;
        case 's':
            out += Padded(time.second, width);
            break;
        case 'f':
            out += Fraction(time.millisecond, token.length);
            break;
        default:
            break;
        }
    });
    return out;
}

std::optional<DateTime> DateFormat::Parse(std::string_view text, std::string_view pattern) {
    DateTime time;
    std::size_t pos = 0;
    bool matches = true;
    Tokenise(pattern, [&](const Token& token) {
        // The tokeniser cannot be stopped early, so later pieces are skipped after a mismatch.
        // This also protects substr, which throws when `pos` is beyond the text, as a failed
        // literal can leave it.
        if (!matches) return;
        if (token.field == 0) {
            matches = text.substr(pos, token.literal.size()) == token.literal;
            pos += token.literal.size();
            return;
        }
        const std::size_t maxDigits = MaximumDigits(token);
        std::size_t count = 0;
        int value = 0;
        // Takes as many digits as allowed, so with "Md" the text "123" reads as month 12, day 3.
        while (count < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        if (count < MinimumDigits(token)) {
            matches = false;
            return;
        }
        switch (token.field) {
        case 'y':
            // 29 gives 2029 and 30 gives 1930.
            time.year = token.length <= 2 ? value + (value < 30 ? 2000 : 1900) : value;
            break;
        case 'M':
            time.month = value;
            break;
        case 'd':
            time.day = value;
            break;
        case 'H':
            time.hour = value;
            break;
        case 'm':
            time.minute = value;
            break;
        case 's':
            time.second = value;
            break;
        case 'f':
            time.millisecond = Millisecond(value, count);
            break;
        default:
            break;
        }
    });
    // Leftover text counts as a mismatch, and values such as month 13 are caught only here.
    if (!matches || pos != text.size() || !time.IsValid()) return std::nullopt;
    return time;
}

}  // namespace engine::core
