/*
 * Keeps one generator state of four 64-bit words for the whole program and derives integers,
 * floats and points from it. Each public draw goes through Next, which advances the shared state,
 * so the order of calls decides which values a seeded run gives.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>

namespace engine::core {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// SplitMix advances its by-value copy of seed on each call, so the four words differ and cannot
// all be zero, a state the generator could not leave.
std::array<std::uint64_t, 4> StateFrom(std::uint64_t seed) {
    std::array<std::uint64_t, 4> state{};
    for (auto& word : state) word = SplitMix(seed);
    return state;
}

std::array<std::uint64_t, 4>& State() {
    static std::array<std::uint64_t, 4> state = [] {
        std::random_device device;
        return StateFrom((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }();
    return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { State() = StateFrom(seed); }

std::uint64_t Random::Next() {
    auto& s = State();
    const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps the subtraction from overflowing when min is far below zero and max far
    // above.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws from the largest multiple of span below 2^64, so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    // With min -2 and max 3 the span is 5; a draw of 13 leaves 3 and gives 1.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    constexpr float top = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / top;
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Float rounding can push the result slightly past an end, and the ends may come in either
    // order.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

Vector2 Random::InsideUnitCircle() {
    // Points in the corners of the square are thrown away, which keeps the spread uniform; about
    // 1.27 tries are needed on average.
    while (true) {
        const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y <= 1.0f) return point;
    }
}

}  // namespace engine::core
