/*
 * Turns linear tween progress into eased progress and finds eases by name. EaseValue settles both
 * ends itself and passes only values strictly between 0 and 1 to Curve, which picks the formula.
 * The power and bounce helpers serve several curves each, with one form mirrored from another. The
 * name lookup scans a table kept separately from the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::tween {

namespace {

constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
constexpr float halfPi = core::Pi / 2;

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

float InPower(float t, int exponent) { return Power(t, exponent); }

// InPower turned around in both time and height: with exponent 2, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
float OutPower(float t, int exponent) { return 1 - Power(1 - t, exponent); }

// The first half is the in curve at double speed and half height, since (2t)^n / 2 equals 2^(n-1)
// * t^n. With exponent 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 =
// 0.9375; the halves meet at 0.5.
float InOutPower(float t, int exponent) {
    return t < 0.5f ? Power(2, exponent - 1) * Power(t, exponent) : 1 - Power(2 - 2 * t, exponent) / 2;
}

// Four parabolas of equal steepness, joined where each reaches 1. The first starts at 0; the later
// ones are shifted to their own lowest points, at heights 0.75, 0.9375 and 0.984375, so each dip
// is shallower than the one before. Scale equals span squared, which is what makes the first one
// reach exactly 1 at t = 1 / span.
float OutBounce(float t) {
    constexpr float scale = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1 / span) return scale * t * t;
    if (t < 2 / span) {
        // For t = 0.5 the shifted t is about -0.045, and the result is about 0.766.
        t -= 1.5f / span;
        return scale * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return scale * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return scale * t * t + 0.984375f;
}

// Called only for t strictly between 0 and 1; the ends are exact in EaseValue.
float Curve(Ease ease, float t) {
    constexpr float elasticPeriod = 2 * core::Pi / 3;
    constexpr float elasticInOutPeriod = 2 * core::Pi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return (1 - std::cos(core::Pi * t)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, instead of 0, which is one reason
            // EaseValue answers for the ends itself.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // Equals t * t * (2.70158 * t - 1.70158), so it stays below 0 until t is about 0.63;
            // at t = 0.5 it is about -0.088.
            return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (backOvershoot + 1) * u * u * u + backOvershoot * u * u;
        }
        case Ease::InOutBack: {
            const float k = backInOutOvershoot;
            // Both halves give 0.5 at the middle whatever k is, so changing the overshoot does not
            // tear the curve.
            if (t < 0.5f) return (2 * t) * (2 * t) * ((k + 1) * 2 * t - k) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((k + 1) * u + k) + 2) / 2;
        }
        case Ease::InElastic:
            // The shift of 10.75 brings the sine to -1 at t = 1, as (10 - 10.75) * 2 pi / 3 is -pi
            // / 2, so the growing wave arrives at 1.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * elasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * elasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOutPeriod) / 2
                            : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * elasticInOutPeriod) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator; it runs linear.
    return t;
}

// A new ease needs an entry here and a larger array size; without the entry, EaseFromName gives
// the default ease for its name.
constexpr std::array<std::pair<std::string_view, Ease>, 31> names{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// The casts to unsigned char are needed because std::tolower is undefined for negative values,
// which bytes beyond ASCII have where char is signed.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Also catches NaN.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

Ease EaseFromName(std::string_view name) {
    for (const auto& [easeName, ease] : names)
        if (SameLetters(easeName, name)) return ease;
    // The text spells out the default ease, so it has to change together with defaultEase.
    core::Log::Warning("Unknown ease '" + std::string(name) + "'; the default ease OutQuad is used");
    return defaultEase;
}

}  // namespace engine::tween
