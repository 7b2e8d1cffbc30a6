#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathType.h"

namespace engine::tween {

// A path as a polyline measured by length, so a point along it can be found by the fraction of the
// length travelled: a tween along it moves at constant speed.
class TweenPath {
public:
    // A path that stays at the origin.
    TweenPath();
    // From start through points. Cubic Bezier points come in threes (first control, second control,
    // end), each segment sampled at `resolution` straight pieces; a count that is not a multiple of
    // three is logged and the points are joined straight. A resolution below 1 is taken as 1.
    TweenPath(core::Vector3 start, const std::vector<core::Vector3>& points, PathType type, int resolution);

    // The point at that fraction of the length (clamped to 0..1); exactly the last point at 1.
    core::Vector3 PointAt(float fraction) const;
    float Length() const { return distances.back(); }
    core::Vector3 Start() const { return vertices.front(); }
    core::Vector3 End() const { return vertices.back(); }

private:
    void AddVertex(core::Vector3 point);

    std::vector<core::Vector3> vertices;
    // Distance along the path to each vertex.
    std::vector<float> distances;
};

}  // namespace engine::tween
