/*
 * Begin lays out a zigzag of turning points around the rest position, and each Render adds an
 * offset interpolated along it. OffsetAt relies on Begin having run: turns then holds at least
 * three entries, so its index arithmetic stays in range.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"

namespace engine::tween {

ShakeTween::ShakeTween(std::function<core::Vector3()> getter_, std::function<void(core::Vector3)> setter_,
                       float duration_, float strength_, int vibrations_, float randomness_, bool snapping_,
                       bool fadeOut_)
    : TweenCore(duration_, Ease::Linear),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      strength(strength_),
      vibrations(vibrations_),
      randomness(std::clamp(randomness_, 0.0f, 180.0f)),
      snapping(snapping_),
      fadeOut(fadeOut_) {}

void ShakeTween::Begin() {
    rest = getter();
    const int shakes = std::max(1, static_cast<int>(std::lround(vibrations * Duration())));
    turns.assign(1, core::Vector2());
    float angle = core::Random::Range(0.0f, 360.0f);
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) angle += 180 + core::Random::Range(-randomness, randomness);
        // Four fading shakes of strength 2 reach 2, 1.5, 1 and 0.5.
        const float reach = fadeOut ? strength * static_cast<float>(shakes - i) / static_cast<float>(shakes) : strength;
        turns.emplace_back(std::cos(angle * core::Deg2Rad) * reach, std::sin(angle * core::Deg2Rad) * reach);
    }
    turns.emplace_back();
}

core::Vector2 ShakeTween::OffsetAt(float progress) const {
    if (!(progress > 0) || progress >= 1) return {};
    const float legs = static_cast<float>(turns.size() - 1);
    const float position = progress * legs;
    // With three shakes there are four legs: progress 0.6 gives position 2.4, so 0.4 of the way
    // from turns[2] to turns[3]. The cap keeps leg + 1 valid if the product rounds up to legs.
    const auto leg = std::min(static_cast<std::size_t>(position), turns.size() - 2);
    return core::Vector2::Lerp(turns[leg], turns[leg + 1], position - static_cast<float>(leg));
}

void ShakeTween::Render(int loop, float progress) {
    const core::Vector2 offset = OffsetAt(EaseValue(ease, Directed(loop, progress)));
    core::Vector3 shown(rest.x + offset.x, rest.y + offset.y, rest.z);
    // A zero offset skips rounding, so a rest point off the grid, such as x 0.3, is restored
    // exactly.
    if (snapping && offset != core::Vector2()) {
        shown.x = std::round(shown.x);
        shown.y = std::round(shown.y);
    }
    setter(shown);
}

}  // namespace engine::tween
