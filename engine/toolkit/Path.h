#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::toolkit {

// A path for moves, through points of the parent's space. Each point starts a segment to the next:
// straight, or a cubic Bezier curve bent by the point's two control points. The corner flag is kept
// for those who read it; straight and cubic segments do not smooth across points.
class Path {
public:
    enum class CurveType { Straight, CubicBezier };

    struct Point {
        core::Vector2 position;
        core::Vector2 control1;
        core::Vector2 control2;
        CurveType curveType = CurveType::Straight;
        bool isCorner = false;
    };

    // Pieces a curved segment is measured and walked in.
    static constexpr int CurveResolution = 24;

    Path() = default;
    explicit Path(std::vector<Point> points);

    const std::vector<Point>& points() const { return pathPoints; }
    float length() const { return distances.empty() ? 0 : distances.back(); }
    // The point at that fraction (clamped to 0..1) of the length: a move along it keeps one speed.
    core::Vector2 PointAt(float fraction) const;

private:
    void Add(core::Vector2 vertex);

    std::vector<Point> pathPoints;
    std::vector<core::Vector2> vertices;
    std::vector<float> distances;
};

}  // namespace engine::toolkit
