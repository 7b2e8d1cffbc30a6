/*
 * Does schoolbook arithmetic on decimal texts, so the size of a number is bounded by memory and
 * not by an integer type. The public operations check their texts first, directly or through
 * Greater and Less, and the helpers in the unnamed namespace rely on that check. Digit loops run
 * from the last character to the first, and results lose their leading zeros before they are
 * returned, so they can be fed into the next operation. The e-mail test is separate and shares
 * only the character tests.
 */
#include "app/StringExtensions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Limits how much of a bad text is copied into an error message.
constexpr std::size_t quotedLength = 40;

// Five fixed entries and 26 × 26 letter pairs make 681, with "AA" at index 5 and "ZZ" at 680. A
// change to the fixed entries has to change the start index and the array size as well.
std::array<std::string, 681> BuildUnits() {
    std::array<std::string, 681> table{"", "K", "M", "G", "T"};
    std::size_t index = 5;
    for (char first = 'A'; first <= 'Z'; ++first)
        for (char second = 'A'; second <= 'Z'; ++second) table[index++] = std::string{first, second};
    return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void RequireNumber(std::string_view text) {
    // A leading zero is allowed only in "0" itself: "007" and the empty text are refused. Compare
    // depends on this, since it takes the longer text for the larger number.
    bool valid = !text.empty() && (text.size() == 1 || text.front() != '0');
    for (char c : text) valid = valid && IsDigit(c);
    if (valid) return;
    std::string shown(text.substr(0, quotedLength));
    if (text.size() > quotedLength) shown += "...";
    throw std::invalid_argument("StringExtensions: '" + shown + "' is not a number text");
}

// Both texts are number texts, so a longer one is the larger number.
int Compare(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string DropLeadingZeros(std::string digits) {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    return digits;
}

std::string AddDigits(std::string_view a, std::string_view b) {
    // One place more than the longer text leaves room for the last carry: 999 + 1 fills four
    // places. Unused, it stays 0 and is dropped, as in 12 + 3 = "015".
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        int s = carry;
        if (i < a.size()) s += a[a.size() - 1 - i] - '0';
        if (i < b.size()) s += b[b.size() - 1 - i] - '0';
        sum[sum.size() - 1 - i] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    return DropLeadingZeros(std::move(sum));
}

// a is greater than b.
std::string SubDigits(std::string_view a, std::string_view b) {
    std::string difference(a);
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
        // A negative place borrows ten from the next one: 1000 - 1 gives 9, 9, 9 from the right,
        // then 1 - 1 = 0, so "0999" becomes "999". With a greater than b no borrow is left at the
        // end.
        borrow = d < 0 ? 1 : 0;
        difference[a.size() - 1 - i] = static_cast<char>('0' + d + 10 * borrow);
    }
    return DropLeadingZeros(std::move(difference));
}

std::string MulDigits(std::string_view a, std::string_view b) {
    // Places are kept lowest first, and a product never needs more than the two lengths together.
    // For 12 × 34 the 2 leaves 8, 6; the 1, shifted by one place, turns that into 8, 0, 4, read
    // backwards as 408.
    std::vector<std::uint32_t> places(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint32_t da = static_cast<std::uint32_t>(a[a.size() - 1 - i] - '0');
        if (da == 0) continue;
        std::uint32_t carry = 0;
        std::size_t j = 0;
        for (; j < b.size(); ++j) {
            // At most 9 + 81 + 9 = 99, so the carry stays a single digit.
            std::uint32_t v = places[i + j] + da * static_cast<std::uint32_t>(b[b.size() - 1 - j] - '0') + carry;
            places[i + j] = v % 10;
            carry = v / 10;
        }
        for (; carry != 0; ++j) {
            std::uint32_t v = places[i + j] + carry;
            places[i + j] = v % 10;
            carry = v / 10;
        }
    }
    std::string product(places.size(), '0');
    for (std::size_t i = 0; i < places.size(); ++i) product[places.size() - 1 - i] = static_cast<char>('0' + places[i]);
    return DropLeadingZeros(std::move(product));
}

bool IsLocalChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '.' || c == '-';
}

bool IsAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c); }

bool IsLabelChar(char c) { return IsAlphanumeric(c) || c == '-'; }

// Whether the domain of an address starts at `from`: one or more labels, each closed by a dot, and
// two letters or digits after the last dot (more may follow, the match need not reach the end).
bool DomainStartsAt(std::string_view text, std::size_t from) {
    bool inLabel = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            if (!inLabel) return false;
            if (i + 2 < text.size() && IsAlphanumeric(text[i + 1]) && IsAlphanumeric(text[i + 2])) return true;
            // The part after this dot was too short to end the domain, so it has to be a further
            // label. In "mail.x.org" the first dot fails this way and the second succeeds; in
            // "a..com" the second dot finds no label and ends the scan.
            inLabel = false;
        } else if (IsLabelChar(c)) {
            inLabel = true;
        } else {
            return false;
        }
    }
    return false;
}

}  // namespace

const std::array<std::string, 681> StringExtensions::units = BuildUnits();

bool StringExtensions::Greater(std::string_view param1, std::string_view param2) {
    RequireNumber(param1);
    RequireNumber(param2);
    return Compare(param1, param2) > 0;
}

bool StringExtensions::Less(std::string_view param1, std::string_view param2) {
    RequireNumber(param1);
    RequireNumber(param2);
    return Compare(param1, param2) < 0;
}

bool StringExtensions::GreaterOrEqual(std::string_view param1, std::string_view param2) {
    return !Less(param1, param2);
}

bool StringExtensions::LessOrEqual(std::string_view param1, std::string_view param2) {
    return !Greater(param1, param2);
}

std::string StringExtensions::Add(std::string_view param1, std::string_view param2) {
    RequireNumber(param1);
    RequireNumber(param2);
    return AddDigits(param1, param2);
}

std::string StringExtensions::Sub(std::string_view param1, std::string_view param2) {
    // Greater also checks both texts, and its result gives SubDigits the larger number first, as
    // that needs.
    if (!Greater(param1, param2)) return "0";
    return SubDigits(param1, param2);
}

std::string StringExtensions::Mul(std::string_view param1, std::string_view param2) {
    RequireNumber(param1);
    RequireNumber(param2);
    return MulDigits(param1, param2);
}

std::string StringExtensions::Mul(std::string_view param1, float param2) {
    RequireNumber(param1);
    // Float arithmetic on purpose: 0.29f × 10000 is 2900 in float and 2899.99... in double.
    const float scaled = param2 * 10000.0f;
    // The negated comparison also catches infinity, and the bound lies below the int64 maximum, so
    // the cast that follows is defined.
    if (std::isnan(param2) || param2 < 0 || !(scaled < 9.2e18f))
        throw std::invalid_argument("StringExtensions: the factor " + std::to_string(param2) +
                                    " is negative, not a number or too large");
    const auto factor = static_cast<std::int64_t>(scaled);
    // The factor is carried as ten-thousandths and divided out again: "5" × 0.5 is 5 × 5000 =
    // 25000, which Div turns into "2". A product below 10000 gives "1".
    return Div(MulDigits(param1, std::to_string(factor)), "10000", "1");
}

std::string StringExtensions::Div(std::string_view param1, std::string_view param2, std::string_view minValue) {
    RequireNumber(param1);
    RequireNumber(param2);
    int order = Compare(param1, param2);
    if (order == 0) return "1";
    if (order < 0) return std::string(minValue);
    if (param2 == "0")
        throw std::invalid_argument("StringExtensions: division of '" + std::string(param1.substr(0, quotedLength)) +
                                    "' by 0");
    const std::size_t headLength = std::min<std::size_t>(param2.size(), divLength);
    const int head = std::stoi(std::string(param2.substr(0, headLength)));
    // Multiplies by a whole-number reciprocal scaled by 10^8, then cuts off that many digits. For
    // 100000 / 300 the reciprocal is 333333, the product 33333300000, and without its last eight
    // digits "333". Each divisor digit beyond the first four is one more digit to cut.
    const std::string scaled = MulDigits(param1, std::to_string(100000000 / head));
    const std::size_t dropped =
        param2.size() <= static_cast<std::size_t>(divLength) ? 8 : param2.size() - divLength + 8;
    if (scaled.size() <= dropped) return "0";
    return scaled.substr(0, scaled.size() - dropped);
}

std::string StringExtensions::ToUnitString(std::string_view str) {
    RequireNumber(str);
    const std::size_t length = str.size();
    const std::size_t interval = unitInterval;
    // Subtracting 1 keeps up to three digits before the point: 123456 has step 1 and gives
    // "123.45K". From 2044 digits on the step stays at "ZZ" and the leading part grows instead.
    // Decimals are cut, not rounded, so 1999 gives "1.99K".
    const std::size_t step = length < interval * units.size() ? (length - 1) / interval : units.size() - 1;
    const std::size_t headLength = length - interval * step;
    std::string result(str.substr(0, headLength));
    if (step == 0) return result;
    result += '.';
    result += str.substr(headLength, 2);
    result += units[step];
    return result;
}

bool StringExtensions::IsEmail(std::string_view email) {
    // Each '@' is tried in turn. A domain scan stops at the next '@' at the latest, so no stretch
    // of text is scanned twice.
    for (std::size_t at = email.find('@'); at != std::string_view::npos; at = email.find('@', at + 1)) {
        if (at > 0 && IsLocalChar(email[at - 1]) && DomainStartsAt(email, at + 1)) return true;
    }
    return false;
}
