/*
 * Evaluates Bézier curves by mixing points level by level, the cubic from two quadratics.
 */
#include "play/BezierMath.h"

using engine::core::Vector3;

namespace {

Vector3 Mix(Vector3 a, Vector3 b, float t) { return a * (1 - t) + b * t; }

}  // namespace

std::vector<Vector3> BezierMath::BezierPath(Vector3 p0, Vector3 p1, Vector3 p2) {
    std::vector<Vector3> points;
    for (float t = 0; t <= 1; t += 0.1f) points.push_back(Bezier_2(p0, p1, p2, t));
    // At t = 1 the mix is exactly p2, so the path ends there without rounding error.
    points.push_back(Bezier_2(p0, p1, p2, 1));
    return points;
}

Vector3 BezierMath::Bezier_2(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    // For x values 0, 10, 0 and t = 0.5 the inner mixes give 5 and 5, so x is 5.
    return Mix(Mix(p0, p1, t), Mix(p1, p2, t), t);
}

Vector3 BezierMath::Bezier_3(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return Mix(Bezier_2(p0, p1, p2, t), Bezier_2(p1, p2, p3, t), t);
}
