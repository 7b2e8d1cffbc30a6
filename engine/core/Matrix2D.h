#pragma once

#include "engine/core/Math.h"

namespace engine::core {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Matrix2D Identity() { return {}; }
    // Scale, then rotate counter-clockwise by degrees, then translate.
    static Matrix2D TRS(Vector2 translation, float degrees, Vector2 scale);

    Matrix2D operator*(const Matrix2D& o) const;
    constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // A singular matrix has no inverse; the result is then the zero matrix, which maps everything to 0.
    Matrix2D Inverse() const;
    bool operator==(const Matrix2D&) const = default;
};

}  // namespace engine::core
