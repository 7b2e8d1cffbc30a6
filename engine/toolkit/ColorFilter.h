#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/toolkit/Filter.h"

namespace engine::toolkit {

// A colour matrix (4 rows of 5: r, g, b, a and an offset) applied to what an object draws. The
// renderer tints whole sprites, so drawing applies it to the tint, not to each pixel: brightening
// stops at white and contrast acts around mid grey.
class ColorFilter final : public Filter {
public:
    ColorFilter() { Reset(); }

    void Reset();
    // -1 to 1: adds to every colour channel.
    void AdjustBrightness(float value);
    // -1 to 1: scales the channels away from (or towards) mid grey.
    void AdjustContrast(float value);

    core::Color Apply(core::Color color) const;
    const std::array<float, 20>& matrix() const { return values; }

private:
    void Concat(const std::array<float, 20>& other);

    std::array<float, 20> values{};
};

}  // namespace engine::toolkit
