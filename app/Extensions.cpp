/*
 * Collects helpers that measure and cut text, search and move transforms, compare rectangles, vary
 * numbers and write prices, times and dates for display. Text functions that weigh characters walk
 * UTF-8 through DecodeAt, which steps over malformed input one byte at a time. The time, cash and
 * percentage texts share TwoDigits, and those that start from a float first pass through
 * WholePart. The helpers keep no state between calls, except that a seeded index source carries
 * its own generator; unseeded draws use the engine's shared random source.
 */
#include "app/Extensions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/DateFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::core::DateTime;
using engine::core::Rect;
using engine::core::RectTransform;
using engine::core::Transform;
using engine::core::Vector3;

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// bytes is at least 1 even for a bad sequence, so a loop that adds it to its position moves on and
// ends. valid separates a replaced byte from a U+FFFD that really stands in the text.
struct Decoded {
    char32_t codePoint;
    std::size_t bytes;
    bool valid;
};

// The well-formed UTF-8 sequence at pos, or one invalid byte.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    // Reads 0 past the end. That is no continuation byte, so a sequence cut off by the end of the
    // text fails the range check below.
    const auto byte = [&](std::size_t i) -> unsigned {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    // The allowed range of the second byte, narrowed for four leads: 0xE0 and 0xF0 would otherwise
    // admit overlong forms, 0xED the surrogates, and 0xF4 values above U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    char32_t value = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {replacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {replacementCharacter, 1, false};
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length, true};
}

// Writes one code point as UTF-8 in one to four bytes, the length chosen by its size; U+4E2D
// becomes E4 B8 AD.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A number in at least two digits, as the "00" format writes it: -5 gives "-05".
std::string TwoDigits(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// Cut toward zero; NaN gives 0 and values past the 64-bit range its ends, where a plain cast is undefined.
std::int64_t WholePart(float value) {
    if (std::isnan(value)) return 0;
    // Lies just below 2^63, about 9.223e18, so the limit itself and its negative both fit the
    // result type.
    constexpr float limit = 9.2e18f;
    if (value >= limit) return static_cast<std::int64_t>(limit);
    if (value <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(value);
}

// The callers pass a tenths digit from 0 to 9, already cut and not rounded.
std::string Decimal(std::int64_t whole, std::int64_t tenths, const char* unit) {
    return std::to_string(whole) + "." + std::to_string(tenths) + unit;
}

// Describes the same area with sides of 0 or more: x 10 with width -4 becomes x 6 with width 4.
Rect Normalized(Rect rect) {
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 10 and one starting at x 10 give false.
bool RectsOverlap(const Rect& a, const Rect& b) {
    return b.xMax() > a.x && b.x < a.xMax() && b.yMax() > a.y && b.y < a.yMax();
}

}  // namespace

// Returns a callable that gives an index from 0 up to, but not including, its bound, which must be
// above 0 because it is used as a divisor. A seeded source owns its generator, so other draws do
// not disturb its sequence; an unseeded one follows the engine's shared source and any re-seeding
// of it.
Extensions::IndexSource Extensions::MakeIndexSource(std::optional<int> seed) {
    if (!seed) return [](int bound) { return engine::core::Random::Range(0, bound); };
    return [generator = std::mt19937(static_cast<std::uint32_t>(*seed))](int bound) mutable {
        // Rejection keeps every index equally likely and the sequence the same on every platform.
        const auto range = static_cast<std::uint32_t>(bound);
        // Unsigned wraparound makes this 2^32 mod range. For range 10 it is 6: draws 0 to 5 are
        // refused, and the 4294967290 left divide evenly among the ten indices.
        const std::uint32_t threshold = (0u - range) % range;
        for (;;) {
            const std::uint32_t draw = generator();
            if (draw >= threshold) return static_cast<int>(draw % range);
        }
    };
}

int Extensions::LengthASCIIEncoding(std::string_view str) {
    int length = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        const Decoded c = DecodeAt(str, pos);
        pos += c.bytes;
        // Everything outside ASCII weighs 3, and so do a question mark and each malformed byte:
        // "a?é" gives 1 + 3 + 3 = 7.
        length += c.codePoint < 0x80 && c.codePoint != '?' ? 1 : 3;
    }
    return length;
}

std::string Extensions::SubASCIIEncodingString(std::string_view str, int len) {
    if (str.empty()) return {};
    // In well-formed text no character weighs more than its bytes, so a text with at most len
    // bytes fits whole. The sign test keeps a negative len from turning into a huge size.
    if (len >= 0 && str.size() <= static_cast<std::size_t>(len)) return std::string(str);
    std::string out;
    int weight = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        const Decoded c = DecodeAt(str, pos);
        // Code points above U+FFFF take two UTF-16 units and therefore weigh 4; others above
        // U+00FF weigh 2, and the rest 1.
        const int units = c.codePoint > 0xFFFF ? 2 : 1;
        weight += c.codePoint > 0xFF ? 2 * units : 1;
        // A character that would pass the limit is dropped whole, never split. With len 2, "a中b"
        // gives "a", since 中 would raise the weight to 3; with len 3 it gives "a中". A negative len
        // gives an empty text at the first character.
        if (weight > len) return out;
        out += c.valid ? std::string(str.substr(pos, c.bytes)) : Encode(replacementCharacter);
        pos += c.bytes;
        if (weight == len) return out;
    }
    return out;
}

std::vector<std::string> Extensions::SplitChar(std::string_view str, char32_t c) {
    // A separator outside ASCII is several bytes long, so it is searched for as a string and
    // skipped by its full size.
    const std::string separator = Encode(c);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= str.size()) {
        std::size_t end = str.find(separator, start);
        if (end == std::string_view::npos) end = str.size();
        // Empty parts are left out: "a,,b" split at a comma gives "a" and "b", and a text of
        // separators alone gives no parts.
        if (end > start) parts.emplace_back(str.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

bool Extensions::HasParameter(const engine::anim::Animator& animator, std::string_view parameterName,
                              engine::anim::AnimatorParameterType parameterType) {
    return animator.HasParameter(parameterName, parameterType);
}

float Extensions::GetAnimationClipLength(const engine::anim::Animator& animator, std::string_view clipName) {
    return animator.ClipLength(clipName);
}

float Extensions::GetCurAnimationClipLength(const engine::anim::Animator& animator) {
    return animator.CurrentState().length;
}

float Extensions::GetNextAnimatorClipInfo(const engine::anim::Animator& animator) { return animator.NextStateLength(); }

// Asks Find on this level before going down, so a match there wins over a deeper one under an
// earlier child. Below that the children are searched in index order, each subtree to its end, and
// null means that none matched.
Transform* Extensions::FindChildRecursive(const Transform& parent, std::string_view childName) {
    if (Transform* found = parent.Find(childName)) return found;
    for (int i = 0; i < parent.childCount(); ++i)
        if (Transform* found = FindChildRecursive(*parent.GetChild(i), childName)) return found;
    return nullptr;
}

void Extensions::ReportMissingChild(const Transform& parent, std::string_view childName) {
    engine::core::Log::Error("FindComponentRecursive: '" + parent.name() + "' has no descendant '" +
                             std::string(childName) + "'");
}

void Extensions::ResetParent(Transform& child, Transform* parent, bool normalize) {
    child.SetParent(parent, !normalize);
    if (!normalize) return;
    // The local values are relative to the parent, so they are reset only after the new parent is
    // set.
    child.SetLocalPosition({});
    child.SetLocalScale(Vector3::One());
    child.SetLocalEulerAngles({});
}

// As for a plain transform, but the position reset is the anchored one, which places the rectangle
// relative to its anchors.
void Extensions::ResetParent(RectTransform& child, Transform* parent, bool normalize) {
    child.SetParent(parent, !normalize);
    if (!normalize) return;
    child.SetAnchoredPosition({});
    child.SetLocalScale(Vector3::One());
    child.SetLocalEulerAngles({});
}

// Like the other single-axis setters, reads the whole vector, replaces one component and writes it
// back, so the other two keep their values. SetX, SetY and SetZ work on the world position, the
// SetLocal ones on values relative to the parent.
void Extensions::SetX(Transform& transform, float x) {
    Vector3 position = transform.position();
    position.x = x;
    transform.SetPosition(position);
}

void Extensions::SetY(Transform& transform, float y) {
    Vector3 position = transform.position();
    position.y = y;
    transform.SetPosition(position);
}

void Extensions::SetZ(Transform& transform, float z) {
    Vector3 position = transform.position();
    position.z = z;
    transform.SetPosition(position);
}

// Keeps the transform's own depth; the z of target is ignored.
void Extensions::SetPosition2D(Transform& transform, Vector3 target) {
    transform.SetPosition({target.x, target.y, transform.position().z});
}

void Extensions::SetLocalX(Transform& transform, float x) {
    Vector3 position = transform.localPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

void Extensions::SetLocalY(Transform& transform, float y) {
    Vector3 position = transform.localPosition();
    position.y = y;
    transform.SetLocalPosition(position);
}

void Extensions::SetLocalZ(Transform& transform, float z) {
    Vector3 position = transform.localPosition();
    position.z = z;
    transform.SetLocalPosition(position);
}

void Extensions::MoveLocalX(Transform& transform, float deltaX) { MoveLocalXYZ(transform, deltaX, 0, 0); }

void Extensions::MoveLocalY(Transform& transform, float deltaY) { MoveLocalXYZ(transform, 0, deltaY, 0); }

void Extensions::MoveLocalZ(Transform& transform, float deltaZ) { MoveLocalXYZ(transform, 0, 0, deltaZ); }

// The shift is added along the parent's axes as given, with no scaling by frame time.
void Extensions::MoveLocalXYZ(Transform& transform, float deltaX, float deltaY, float deltaZ) {
    transform.SetLocalPosition(transform.localPosition() + Vector3(deltaX, deltaY, deltaZ));
}

void Extensions::SetLocalScaleX(Transform& transform, float x) {
    Vector3 scale = transform.localScale();
    scale.x = x;
    transform.SetLocalScale(scale);
}

void Extensions::SetLocalScaleY(Transform& transform, float y) {
    Vector3 scale = transform.localScale();
    scale.y = y;
    transform.SetLocalScale(scale);
}

void Extensions::SetLocalScaleZ(Transform& transform, float z) {
    Vector3 scale = transform.localScale();
    scale.z = z;
    transform.SetLocalScale(scale);
}

void Extensions::SetLocalEulerAngleX(Transform& transform, float x) {
    Vector3 angles = transform.localEulerAngles();
    angles.x = x;
    transform.SetLocalEulerAngles(angles);
}

void Extensions::SetLocalEulerAngleY(Transform& transform, float y) {
    Vector3 angles = transform.localEulerAngles();
    angles.y = y;
    transform.SetLocalEulerAngles(angles);
}

void Extensions::SetLocalEulerAngleZ(Transform& transform, float z) {
    Vector3 angles = transform.localEulerAngles();
    angles.z = z;
    transform.SetLocalEulerAngles(angles);
}

void Extensions::LookAt2D(Transform& transform, Vector3 target, float angle) {
    const Vector3 d = target - transform.position();
    // atan2 measures from the x axis in radians; 57.29578 turns that into degrees, and the 90
    // taken off makes the local y axis the one that points at the target. A target straight above
    // gives 90 - 90 = 0, one to the right gives -90, each plus angle. The x and y rotations are
    // reset to 0.
    transform.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f + angle - 90});
}

void Extensions::LookAt2D(Transform& transform, const Transform& target, float angle) {
    LookAt2D(transform, target.position(), angle);
}

Rect Extensions::WorldRect(const RectTransform& rectTransform) {
    const Vector3 position = rectTransform.position();
    const Vector3 scale = rectTransform.lossyScale();
    const float w = rectTransform.sizeDelta().x * scale.x;
    const float h = rectTransform.sizeDelta().y * scale.y;
    const engine::core::Vector2 pivot = rectTransform.pivot();
    return {position.x + w * pivot.x, position.y - h * pivot.y, w, h};
}

bool Extensions::Overlaps(const RectTransform& a, const RectTransform& b) {
    return RectsOverlap(WorldRect(a), WorldRect(b));
}

// With allowInverse a mirrored object, whose negative scale gives a negative width or height, is
// compared by the area it covers.
bool Extensions::Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse) {
    if (!allowInverse) return Overlaps(a, b);
    return RectsOverlap(Normalized(WorldRect(a)), Normalized(WorldRect(b)));
}

// Takes off one turn at most, so it suits angles up to 360: 270 becomes -90, while 180 and
// anything lower stay as they are.
float Extensions::GetAngleBelow180(float angle) { return angle > 180 ? angle - 360 : angle; }

// Counts whole spans of 24 hours: 90000000 milliseconds, which is 25 hours, gives 1.
int Extensions::DaySince1970(const DateTime& dateTime) {
    return static_cast<int>(dateTime.ToUnixMillis() / (24LL * 60 * 60 * 1000));
}

// 23640 is 1970 x 12, so January 1970 is month 1, not 0, and March 2024 is 24288 + 3 - 23640 =
// 651.
int Extensions::MonthSince1970(const DateTime& dateTime) { return dateTime.year * 12 + dateTime.month - 23640; }

float Extensions::Delta(float number, float delta) { return number + engine::core::Random::Range(-delta, delta); }

// percent is a fraction: 50 with 0.1 gives a value between 45 and 55.
float Extensions::DeltaPercent(float number, float percent) {
    return number + engine::core::Random::Range(-number * percent, number * percent);
}

// Cuts to one decimal instead of rounding: 1999 gives "1.9k" and 2560000 gives "2.5m". Each limit
// belongs to the smaller unit, so 1000 stays "1000" and 1000000 is "1000.0k". Negative numbers
// take the first branch and are written in full.
std::string Extensions::ToPriceString(std::int64_t num) {
    if (num <= 1000) return std::to_string(num);
    if (num <= 1000000) return Decimal(num / 1000, num % 1000 / 100, "k");
    if (num <= 1000000000) return Decimal(num / 1000000, num % 1000000 / 100000, "m");
    return Decimal(num / 1000000000, num % 1000000000 / 100000000, "g");
}

std::string Extensions::ToCoinPrice(std::int64_t price) { return "c   " + std::to_string(price); }

// cash counts hundredths: 1999 gives "19.99", or "$19.99" with includeUint, and 5 gives "0.05".
std::string Extensions::ToCashString(int cash, bool includeUint) {
    return (includeUint ? "$" : "") + std::to_string(cash / 100) + "." + TwoDigits(cash % 100);
}

// The separator goes on both sides of each colon, so 3725 with a single space gives "1 : 02 : 05".
// Hours are neither padded nor wrapped into days.
std::string Extensions::SecondsToTimeString(std::int64_t num, std::string_view separator) {
    const std::string colon = std::string(separator) + ":" + std::string(separator);
    return std::to_string(num / 3600) + colon + TwoDigits(num % 3600 / 60) + colon + TwoDigits(num % 60);
}

// A started second is cut off: 3725999 reads like 3725 seconds.
std::string Extensions::MillisecondToTimeString(std::int64_t num, std::string_view separator) {
    return SecondsToTimeString(num / 1000, separator);
}

// Whole hours are dropped, not added to the minutes: 3725 gives "02:05".
std::string Extensions::SecondsToShortTimeString(std::int64_t num) {
    return TwoDigits(num % 3600 / 60) + ":" + TwoDigits(num % 60);
}

std::string Extensions::ToTimeString(float num) {
    const std::int64_t seconds = WholePart(num);
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

std::string Extensions::ToShortTimeString(float num) { return SecondsToShortTimeString(WholePart(num)); }

std::string Extensions::ToPercentage(float num) {
    // Float arithmetic on purpose: 0.1234f × 10000 is exactly 1234 in float, a little above in double.
    const float scaled = num * 10000.0f;
    // Rounds up to the next hundredth of a percent, so a tiny positive share shows as 0.01% and
    // not as zero; 0.12341 becomes 1235 and reads "12.35%".
    const std::int64_t v = WholePart(std::ceil(scaled));
    return std::to_string(v / 100) + "." + TwoDigits(v % 100) + "%";
}

// num already counts hundredths of a percent: 1234 gives "12.34%".
std::string Extensions::ToPercentageW(int num) { return std::to_string(num / 100) + "." + TwoDigits(num % 100) + "%"; }

std::string Extensions::ToJapanTime(std::string_view str) {
    static constexpr std::array<std::string_view, 8> patterns = {engine::core::DateFormat::General,
                                                                 "M/d/yyyy",
                                                                 "yyyy-M-d H:m:s",
                                                                 "yyyy-M-dTH:m:s",
                                                                 "yyyy-M-d",
                                                                 "yyyy/M/d H:m:s",
                                                                 "yyyy/M/d",
                                                                 "M/d/yyyy H:m"};
    // The first pattern that parses decides, so the order matters for a text that several would
    // accept. Any time of day is read but not written, and month and day are not padded: 5 March
    // 2024 gives "2024年3月5日".
    for (std::string_view pattern : patterns) {
        if (auto date = engine::core::DateFormat::Parse(str, pattern))
            return std::to_string(date->year) + "年" + std::to_string(date->month) + "月" + std::to_string(date->day) +
                   "日";
    }
    // Only the first 40 bytes are logged, which keeps a long wrong input from flooding the log;
    // the caller gets an empty text.
    engine::core::Log::Error("ToJapanTime: '" + std::string(str.substr(0, 40)) + "' is not a date");
    return {};
}
