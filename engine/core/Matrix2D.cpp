/*
 * Builds, chains and inverts 2D affine transforms.
 */
#include "engine/core/Matrix2D.h"

#include <cmath>

namespace engine::core {

Matrix2D Matrix2D::TRS(Vector2 translation, float degrees, Vector2 scale) {
    float radians = degrees * Deg2Rad;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // With 90 degrees and scale (2, 1), the point (1, 0) lands on (0, 2) before the translation.
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

// The right-hand matrix acts first: (A * B) maps p to A(B(p)).
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const {
    float det = Determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is negated and passed through the inverted linear part.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine::core
