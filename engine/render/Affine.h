#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine::render {

// A 2D affine map of the design space (y down): p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine Identity() { return {}; }
    static constexpr Affine Translation(core::Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine Scale(core::Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive degrees turn clockwise on screen, because y points down.
    static Affine Rotation(float degrees) {
        const float radians = degrees * core::Deg2Rad;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0, 0};
    }
    // Scale first, then rotate, then move to the position.
    static Affine TRS(core::Vector2 position, float degrees, core::Vector2 scale) {
        return Translation(position) * Rotation(degrees) * Scale(scale);
    }

    constexpr core::Vector2 Apply(core::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The product applies `o` first, then this.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
    }
};

}  // namespace engine::render
