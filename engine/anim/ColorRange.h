#pragma once

#include "engine/core/Math.h"

namespace engine::anim {

// A particle colour that is one colour or a random mix between two.
struct ColorRange {
    core::Color min = core::Color::White();
    core::Color max = core::Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(core::Color value) : min(value), max(value) {}
    constexpr ColorRange(core::Color min_, core::Color max_) : min(min_), max(max_) {}

    // From the engine's random source, which a constant leaves untouched.
    core::Color Sample() const;
};

}  // namespace engine::anim
