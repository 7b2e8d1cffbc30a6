/*
 * Turns path points into a polyline once, at construction, and answers position queries from it.
 * The constructor feeds vertices through Add, which keeps a running length beside each one;
 * PointAt then searches those lengths. Both vectors grow together, so an index means the same
 * vertex in each.
 */
#include "engine/toolkit/Path.h"

#include <algorithm>

namespace engine::toolkit {

namespace {

core::Vector2 Bezier(core::Vector2 p0, core::Vector2 c1, core::Vector2 c2, core::Vector2 p1, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

}  // namespace

Path::Path(std::vector<Point> points) : pathPoints(std::move(points)) {
    if (pathPoints.empty()) return;
    Add(pathPoints.front().position);
    for (std::size_t i = 0; i + 1 < pathPoints.size(); ++i) {
        const Point& from = pathPoints[i];
        const Point& to = pathPoints[i + 1];
        if (from.curveType == CurveType::CubicBezier) {
            // Step 24 gives t = 1, the end point itself; the start is already the last vertex.
            for (int step = 1; step <= CurveResolution; ++step)
                Add(Bezier(from.position, from.control1, from.control2, to.position,
                           static_cast<float>(step) / CurveResolution));
        } else {
            Add(to.position);
        }
    }
}

void Path::Add(core::Vector2 vertex) {
    distances.push_back(vertices.empty() ? 0 : distances.back() + core::Vector2::Distance(vertices.back(), vertex));
    vertices.push_back(vertex);
}

core::Vector2 Path::PointAt(float fraction) const {
    if (vertices.empty()) return {};
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    if (t >= 1 || length() <= 0) return t >= 1 ? vertices.back() : vertices.front();
    const float wanted = t * length();
    // The first length is 0, so the index is at least 1. With lengths 0, 100, 400 and fraction
    // 0.5, 200 is wanted: index 2, a third along its piece.
    const auto after = std::upper_bound(distances.begin(), distances.end(), wanted);
    const auto index = static_cast<std::size_t>(after - distances.begin());
    const float span = distances[index] - distances[index - 1];
    const float along = span > 0 ? (wanted - distances[index - 1]) / span : 0;
    return core::Vector2::Lerp(vertices[index - 1], vertices[index], along);
}

}  // namespace engine::toolkit
