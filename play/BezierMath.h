#pragma once

#include <vector>

#include "engine/core/Math.h"

// Points of the Bézier curves the tiles fly along onto the board.
class BezierMath {
public:
    // 11 points of the quadratic curve from p0 through the control point p1 to p2: t = 0, 0.1, ...
    // as 0.1 adds up in single precision (ten steps, the tenth landing just past 1), then p2 itself.
    static std::vector<engine::core::Vector3> BezierPath(engine::core::Vector3 p0, engine::core::Vector3 p1,
                                                         engine::core::Vector3 p2);
    // Repeated linear interpolation, (1 - t)·a + t·b at each level.
    static engine::core::Vector3 Bezier_2(engine::core::Vector3 p0, engine::core::Vector3 p1, engine::core::Vector3 p2,
                                          float t);
    static engine::core::Vector3 Bezier_3(engine::core::Vector3 p0, engine::core::Vector3 p1, engine::core::Vector3 p2,
                                          engine::core::Vector3 p3, float t);
};
