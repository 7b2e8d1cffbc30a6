#pragma once

namespace engine::anim {

// A particle setting that is one number or a random one between two (both ends included).
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}

    // From the engine's random source, which a constant leaves untouched.
    float Sample() const;
};

}  // namespace engine::anim
